// The XML fragment holder: a copy of an element's content that survives its source document.
#include <gtest/gtest.h>

#include "generic/format/XmlFixture.h"
#include "generic/format/ZTGenObjectXml.h"
#include "support/AutoreleaseFixture.h"

namespace {

using ZTGenObjectXmlTest = AutoreleaseFixture;

// Copies an element's attributes and children into a holder, lets the source document go, and
// writes the holder's content into another element.
TEST_F(ZTGenObjectXmlTest, CopiesAttributesAndChildNodesOnceInOrder)
{
    const char* content = R"(a="1" b="two"><x k="v"><y/></x>text<z/>)";
    // Declared outside the block because the source document ends with it; the holder must own its
    // copy by then.
    engine::RefPtr<ZTGenObjectXml> holder;
    {
        pugi::xml_document source;
        holder = ZTGenObjectXml::create(parseXml(source, (std::string("<data ") + content + "</data>").c_str()));
    }
    pugi::xml_document target;
    pugi::xml_node data = target.append_child("data");
    // Content is added after what the target already has, so this attribute stays and comes first.
    data.append_attribute("kept").set_value("0");
    holder->copyToXmlNode(data);
    EXPECT_EQ(printXml(data), std::string(R"(<data kept="0" )") + content + "</data>");

    pugi::xml_document again;
    // A second pass through a new holder must neither lose nor double anything.
    ZTGenObjectXml::create(data)->copyToXmlNode(again.append_child("data"));
    EXPECT_EQ(printXml(again.first_child()), printXml(data));
}

TEST_F(ZTGenObjectXmlTest, EmptyElementGivesEmptyContent)
{
    pugi::xml_document target;
    pugi::xml_node data = target.append_child("data");
    // A null node is accepted and leaves the target unchanged.
    ZTGenObjectXml::create(pugi::xml_node())->copyToXmlNode(data);
    EXPECT_EQ(printXml(data), "<data/>");
}

}  // namespace
