// The bounds of the documents: a document at each bound is read, one past it is refused, before
// the parse where the size or the markup shows it, after it where the depth or the count does.
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/TempDirectory.h"
#include "generic/format/DocumentLimits.h"

namespace {

std::string nested(int depth)
{
    std::string text;
    for (int level = 0; level < depth; ++level)
        text += "<a>";
    for (int level = 0; level < depth; ++level)
        text += "</a>";
    return text;
}

class DocumentLimitsTest : public testing::Test {
protected:
    engine::Result read(const std::string& text)
    {
        EXPECT_TRUE(engine::FileUtils::shared().writeFileAtomically(path, text));
        return limits.readFile(path, document);
    }

    const DocumentLimits limits{100, 3, 6};
    TempDirectory directory;
    const std::string path = directory.file("document.xml");
    pugi::xml_document document;
};

TEST_F(DocumentLimitsTest, ADocumentAtEachBoundIsRead)
{
    // 3 levels; 3 elements and 3 attributes; 100 bytes.
    std::string text = "<a x='1' y='2'><b z='3'><c/></b></a>";
    text += std::string(100 - text.size(), ' ');
    const engine::Result result = read(text);
    EXPECT_TRUE(result) << result.message();
    EXPECT_STREQ(document.document_element().name(), "a");
}

TEST_F(DocumentLimitsTest, OnePastEachBoundIsRefusedAndLeavesNoDocument)
{
    const struct {
        const char* name;
        std::string text;
        const char* description;
    } cases[] = {
        {"a byte too many", "<a/>" + std::string(97, ' '), "is larger than 100 bytes"},
        {"an attribute too many", "<a x='1' y='2'><b z='3' w='4'/><c/></a>", "More than 6 elements and attributes"},
        {"a level too deep", nested(4), "Deeper than 3 levels"},
        {"markup enough for twice the nodes", "<a/>" + std::string(13, '='), "More than 6 elements and attributes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Result result = read(c.text);
        EXPECT_EQ(result.status(), engine::Result::Status::tooLarge);
        EXPECT_NE(result.message().find(c.description), std::string::npos) << result.message();
        EXPECT_FALSE(document.document_element());
    }
    // Not well formed is the parser's verdict, not a bound.
    EXPECT_EQ(read("<a><b></a>").status(), engine::Result::Status::parseError);
}

TEST_F(DocumentLimitsTest, AFragmentIsMeasuredFromItsOwnElement)
{
    pugi::xml_document queue;
    ASSERT_TRUE(queue.load_string(("<history><node><data>" + nested(2) + "</data></node></history>").c_str()));
    const pugi::xml_node data = queue.document_element().child("node").child("data");
    EXPECT_TRUE(limits.holds(data));
    EXPECT_EQ(limits.holds(queue.document_element()).message(), "Deeper than 3 levels");
    // No fragment at all holds.
    EXPECT_TRUE(limits.holds(pugi::xml_node()));
    // The real bounds let the deepest fragment of a real queue through, and not a deeper one.
    pugi::xml_document deep;
    ASSERT_TRUE(deep.load_string(("<data>" + nested(49999) + "</data>").c_str()));
    EXPECT_TRUE(DocumentLimits::queueFragment.holds(deep.document_element()));
    ASSERT_TRUE(deep.load_string(("<data>" + nested(50000) + "</data>").c_str()));
    EXPECT_FALSE(DocumentLimits::queueFragment.holds(deep.document_element()));
}

}  // namespace
