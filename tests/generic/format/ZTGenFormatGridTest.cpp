// The data element's dimensions and the grid rows: reading, row placement and writing back.
#include <gtest/gtest.h>

#include "generic/format/XmlFixture.h"
#include "generic/format/ZTGenFormatData.h"
#include "generic/format/ZTGenFormatGrid.h"
#include "generic/host/ZTAppUtils.h"
#include "support/AutoreleaseFixture.h"

namespace {

// Feeds small XML texts to the data element and the grid, then compares the stored numbers and
// rows, including what is left after a failed read. Rows are compared through rowsOf, which
// flattens each row to its y and its cells, so a wrong order, number or cell shows up in one list
// of texts. The last test builds a grid by hand, writes it and reads it back. The grid tests keep
// the pugi::xml_document alive while its nodes are in use, since a node is just a handle into it.
class ZTGenFormatGridTest : public AutoreleaseFixture {
protected:
    // The rows as "y:cells" texts, one per row in list order.
    static std::vector<std::string> rowsOf(const ZTGenFormatGrid* grid)
    {
        std::vector<std::string> rows;
        for (engine::Object* object : *grid->getRows()) {
            auto* row = static_cast<ZTGenFormatRow*>(object);
            rows.push_back(std::to_string(row->getY()) + ":" +
                           ZTAppUtils::arrayComponentsJoinedByString(row->getCells(), ",")->text());
        }
        return rows;
    }
};

TEST_F(ZTGenFormatGridTest, DimensionsAreRequiredAndStoredAsRead)
{
    // Numbers are stored as read: x gives 0 and 99999999999 is capped at 2147483647, without an
    // error. With width 7 but no height, width still ends as 0, so both attributes have to be
    // checked before either is stored.
    struct Case {
        const char* text;
        const char* error;
        int width;
        int height;
    } cases[] = {
        {R"(<data><dimensions width="7" height="5"/></data>)", "", 7, 5},
        {R"(<data><dimensions width="-3" height="0"/></data>)", "", -3, 0},
        {R"(<data><dimensions width="x" height="99999999999"/></data>)", "", 0, 2147483647},
        {R"(<data/>)", "generic/format/ZTGenFormatData::fromXML: dimensions empty", 0, 0},
        {R"(<data><dimensions height="5"/></data>)", "generic/format/ZTGenFormatDimensions::fromXML: width empty", 0, 0},
        {R"(<data><dimensions width="7"/></data>)", "generic/format/ZTGenFormatDimensions::fromXML: height empty", 0, 0},
    };
    for (auto& c : cases) {
        ZTGenFormatData* data = ZTGenFormatData::create();
        EXPECT_EQ(readXml(data, c.text), c.error) << c.text;
        // getDimensions() is dereferenced after failed reads as well, so it must be non-null even
        // for a data element without dimensions.
        EXPECT_EQ(data->getDimensions()->getWidth(), c.width) << c.text;
        EXPECT_EQ(data->getDimensions()->getHeight(), c.height) << c.text;
    }
}

TEST_F(ZTGenFormatGridTest, RowsLandAtTheirNumberAndOutOfRangeNumbersAppend)
{
    // A y from 0 to the current row count inserts there; another y, or none, appends. For y 1 then
    // 0, b meets an empty list and is appended, then a goes in front of it. The stored y stays as
    // read, so two rows may both show 0, and a row without y shows -1.
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    } cases[] = {
        {"<placement/>", {}},
        {R"(<placement><row y="0">a</row><row y="1">b</row><row y="2">c</row></placement>)", {"0:a", "1:b", "2:c"}},
        {R"(<placement><row y="0">a</row><row y="1">b</row><row y="0">front</row></placement>)",
         {"0:front", "0:a", "1:b"}},
        {R"(<placement><row y="1">b</row><row y="0">a</row></placement>)", {"0:a", "1:b"}},
        {R"(<placement><row>a</row><row y="0">b</row></placement>)", {"0:b", "-1:a"}},
        {R"(<placement><row y="-4">a</row><row y="5">b</row><row y="99999999999">c</row></placement>)",
         {"-4:a", "5:b", "2147483647:c"}},
        {R"(<placement><row y="0"> 1  -1 2 </row><other y="0">x</other></placement>)", {"0:1,-1,2"}},
    };
    for (auto& c : cases) {
        pugi::xml_document document;
        ZTGenFormatGrid* grid = ZTGenFormatGrid::create();
        EXPECT_TRUE(grid->fromXML(parseXml(document, c.text))) << c.text;
        EXPECT_EQ(rowsOf(grid), c.rows) << c.text;
    }
}

TEST_F(ZTGenFormatGridTest, RowWithoutTextFailsAfterKeepingTheRowsBeforeIt)
{
    // Whitespace alone counts as no text, the same as a self-closed row.
    for (const char* empty : {"<row y='1'/>", "<row y='1'></row>", "<row y='1'>   </row>"}) {
        pugi::xml_document document;
        ZTGenFormatGrid* grid = ZTGenFormatGrid::create();
        std::string text = std::string("<placement><row y='0'>a</row>") + empty + "<row y='1'>c</row></placement>";
        engine::Result read = grid->fromXML(parseXml(document, text.c_str()));
        EXPECT_FALSE(read);
        EXPECT_EQ(read.message(), "generic/format/ZTGenFormatRow::fromXML: text() empty") << empty;
        // Reading stops at the bad row: a, placed before it, stays, and c after it is not added.
        EXPECT_EQ(rowsOf(grid), std::vector<std::string>{"0:a"}) << empty;
    }
}

TEST_F(ZTGenFormatGridTest, WritingRenumbersRowsAndReadsBackTheSame)
{
    engine::Array* cells = engine::Array::create();
    cells->addObject(engine::Integer::create(-1));
    cells->addObject(engine::String::create("3"));
    ZTGenFormatGrid* grid = ZTGenFormatGrid::create();
    // The row takes its own copy of the cells, so the 12 added to the array afterwards reaches the
    // second row but not this one.
    ZTGenFormatRow* first = ZTGenFormatRow::create(cells);
    cells->addObject(engine::Integer::create(12));
    first->setY(9);
    grid->getRows()->addObject(first);
    grid->getRows()->addObject(ZTGenFormatRow::create(cells));

    pugi::xml_document written;
    EXPECT_TRUE(grid->toXML(written.append_child("placement")));
    EXPECT_EQ(printXml(written.first_child()),
              R"(<placement><row y="0">-1 3</row><row y="1">-1 3 12</row></placement>)");
    // toXML stores the new number in the row object too: the 9 set above has become 0.
    EXPECT_EQ(first->getY(), 0);

    ZTGenFormatRow* cleared = ZTGenFormatRow::create(cells);
    // A null list leaves an empty array behind, so the getter can be used without a null check.
    cleared->setCells(nullptr);
    EXPECT_EQ(cleared->getCells()->count(), 0);

    ZTGenFormatGrid* back = ZTGenFormatGrid::create();
    EXPECT_TRUE(back->fromXML(written.first_child()));
    EXPECT_EQ(rowsOf(back), rowsOf(grid));
}

}  // namespace
