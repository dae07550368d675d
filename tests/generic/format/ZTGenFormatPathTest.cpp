// Paths, path groups and pencil marks: reading, and writing what reads back the same.
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "XmlFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "generic/format/ZTGenFormatPath.h"
#include "generic/format/ZTGenFormatPathGroup.h"
#include "generic/format/ZTGenFormatPencilMark.h"
#include "generic/host/ZTAppUtils.h"

namespace {

// Reads paths, path groups and pencil marks from XML, writes them out and reads the result again,
// comparing cell lists as space-separated text. joined makes that text from a list and tokensOf
// builds a list from texts, so the tests need not care whether a cell is a String or an Integer. A
// group hands each path element to the path reader and returns its error unchanged. One test
// follows retain counts through setCells, and there the order of retain, drain and release
// matters.
std::string joined(const engine::Array* tokens)
{
    return ZTAppUtils::arrayComponentsJoinedByString(tokens, " ")->text();
}

// The array is handed out autoreleased, so a test that drains the pool must retain it first.
engine::Array* tokensOf(std::initializer_list<const char*> texts)
{
    engine::Array* tokens = engine::Array::create();
    for (const char* text : texts)
        tokens->addObject(engine::String::create(text));
    return tokens;
}

using ZTGenFormatPathTest = XmlFixture;

TEST_F(ZTGenFormatPathTest, PathNeedsItsColourAndTakesAnyText)
{
    // Without a color the id 4 is not stored either and stays at -1, so the colour is checked
    // before the id is kept. Id and text are optional, and a run of spaces between cells separates
    // them like a single one.
    struct Case {
        const char* xml;
        bool ok;
        int id;
        int colorId;
        const char* cells;
    } cases[] = {
        {"<path color='2' id='4'>3  5 8</path>", true, 4, 2, "3 5 8"},
        {"<path color='2'/>", true, -1, 2, ""},
        {"<path id='4'>1</path>", false, -1, -1, ""},
    };
    for (auto& c : cases) {
        ZTGenFormatPath* path = ZTGenFormatPath::create();
        EXPECT_EQ(readXml(path, c.xml), c.ok ? "" : "generic/format/ZTGenFormatPath::fromXML: color empty") << c.xml;
        EXPECT_EQ(path->getId(), c.id) << c.xml;
        EXPECT_EQ(path->getColorId(), c.colorId) << c.xml;
        EXPECT_EQ(joined(path->getCells()), c.cells) << c.xml;
    }
}

TEST_F(ZTGenFormatPathTest, PathWritesWhatItReadsBack)
{
    ZTGenFormatPath* path = ZTGenFormatPath::create();
    path->setId(4);
    path->setColorId(2);
    engine::Array* cells = tokensOf({"3", "11"});
    // An Integer among the Strings is written as its decimal text, sign included, and reads back
    // like the others.
    cells->addObject(engine::Integer::create(-5));
    path->setCells(cells);
    pugi::xml_document document;
    path->toXML(document.append_child("path"));
    EXPECT_EQ(printXml(document.first_child()), "<path color=\"2\" id=\"4\">3 11 -5</path>");

    ZTGenFormatPath* again = ZTGenFormatPath::create();
    ASSERT_TRUE(again->fromXML(document.first_child()));
    EXPECT_EQ(again->getId(), 4);
    EXPECT_EQ(again->getColorId(), 2);
    EXPECT_EQ(joined(again->getCells()), "3 11 -5");
}

TEST_F(ZTGenFormatPathTest, SetCellsKeepsTheNewListAndLetsTheOldOneGo)
{
    ZTGenFormatPath* path = ZTGenFormatPath::create();
    // Without this hold the drain below would free the path while the test still uses it.
    path->retain();
    engine::Array* first = tokensOf({"1"});
    first->retain();
    path->setCells(first);
    engine::AutoreleasePool::shared().drain();
    // One count is this test's retain and the other is the path's: setCells keeps the array
    // itself, not a copy.
    EXPECT_EQ(first->retainCount(), 2u);
    path->setCells(first);
    // Setting the list the path already holds must leave the count at 2; an extra retain would
    // leak the list and an extra release would free it too early.
    EXPECT_EQ(first->retainCount(), 2u);
    // Null makes the path let go of the old list, so just the test's own count is left, and an
    // empty array takes its place.
    path->setCells(nullptr);
    EXPECT_EQ(first->retainCount(), 1u);
    ASSERT_NE(path->getCells(), nullptr);
    EXPECT_EQ(path->getCells()->count(), 0);
    first->release();
    path->release();
}

TEST_F(ZTGenFormatPathTest, PathGroupReadsEveryPathAndStopsAtTheFirstBadOne)
{
    ZTGenFormatPathGroup* group = ZTGenFormatPathGroup::create();
    // The other element is skipped, and the path without an id keeps -1, which toXML then writes
    // out as a normal attribute.
    ASSERT_TRUE(group->fromXML(element("<group><path color='1'>1 2</path><other/><path color='3' id='9'/></group>")));
    ASSERT_EQ(group->getPaths()->count(), 2);
    pugi::xml_document document;
    group->toXML(document.append_child("group"));
    EXPECT_EQ(printXml(document.first_child()),
              "<group><path color=\"1\" id=\"-1\">1 2</path><path color=\"3\" id=\"9\"></path></group>");

    ZTGenFormatPathGroup* again = ZTGenFormatPathGroup::create();
    ASSERT_TRUE(again->fromXML(document.first_child()));
    ASSERT_EQ(again->getPaths()->count(), 2);
    auto* second = static_cast<ZTGenFormatPath*>(again->getPaths()->objectAtIndex(1));
    EXPECT_EQ(second->getId(), 9);
    EXPECT_EQ(second->getColorId(), 3);
    EXPECT_EQ(second->getCells()->count(), 0);

    // The group still holds two paths here. The new read replaces them: it keeps the first path,
    // fails at the one without a color and does not reach the third, hence the count of 1.
    engine::Result read = group->fromXML(element("<group><path color='1'/><path>2</path><path color='2'/></group>"));
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message(), "generic/format/ZTGenFormatPath::fromXML: color empty");
    EXPECT_EQ(group->getPaths()->count(), 1);
}

TEST_F(ZTGenFormatPathTest, PencilMarkNeedsItsIndexAndWritesWhatItReadsBack)
{
    ZTGenFormatPencilMark* mark = ZTGenFormatPencilMark::create();
    EXPECT_EQ(readXml(mark, "<mark>1 2</mark>"), "generic/format/ZTGenFormatPencilMark::fromXML: index empty");
    // A failed read leaves the index at its starting value of -1.
    EXPECT_EQ(mark->getIndex(), -1);

    ASSERT_TRUE(mark->fromXML(element("<mark index='17'> 4 6 </mark>")));
    EXPECT_EQ(mark->getIndex(), 17);
    EXPECT_EQ(joined(mark->getMarks()), "4 6");
    // getMarks() hands out the live list, so the 9 added here appears in what toXML writes.
    mark->getMarks()->addObject(engine::Integer::create(9));
    mark->setIndex(18);
    pugi::xml_document document;
    mark->toXML(document.append_child("mark"));
    EXPECT_EQ(printXml(document.first_child()), "<mark index=\"18\">4 6 9</mark>");

    ZTGenFormatPencilMark* again = ZTGenFormatPencilMark::create();
    ASSERT_TRUE(again->fromXML(document.first_child()));
    EXPECT_EQ(again->getIndex(), 18);
    EXPECT_EQ(joined(again->getMarks()), "4 6 9");
}

}  // namespace
