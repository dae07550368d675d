// Block elements: attributes, the sum/value fallback, identity and description.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "XmlFixture.h"
#include "generic/format/ZTGenFormatBlock.h"
#include "generic/host/ZTAppUtils.h"
#include "support/AutoreleaseFixture.h"

namespace {

using ZTGenFormatBlockTest = AutoreleaseFixture;

TEST_F(ZTGenFormatBlockTest, ReadsAttributesAndCells)
{
    struct Case {
        const char* xml;
        // A sum attribute wins over value, so sum='5' value='9' gives 5, and value='7' counts only
        // where sum is absent. Text that is no number, such as 'abc', gives the same -1 as a
        // missing attribute.
        int sum;
        int x;
        int y;
        // Null where the read must fail and leave no cells. A missing type leaves even sum='5' at
        // -1, while missing text keeps the sum and x of its element. Spaces alone count as missing
        // text, since pugixml drops whitespace-only text by default.
        const char* cells;
        const char* error;
    } cases[] = {
        {"<block type='row' sum='12' x='2' y='3'>1 2  3</block>", 12, 2, 3, "1 2 3", ""},
        {"<block type='row' value='7'>4</block>", 7, -1, -1, "4", ""},
        {"<block type='row' sum='5' value='9'>4</block>", 5, -1, -1, "4", ""},
        {"<block type='row' sum='abc' x='' y=' -4'>4</block>", -1, -1, -4, "4", ""},
        {"<block sum='5'>4</block>", -1, -1, -1, nullptr, "generic/format/ZTGenFormatBlock::fromXML: type empty"},
        {"<block type='row' sum='5' x='1'/>", 5, 1, -1, nullptr,
         "generic/format/ZTGenFormatBlock::fromXML: text() empty"},
        {"<block type='row'>   </block>", -1, -1, -1, nullptr,
         "generic/format/ZTGenFormatBlock::fromXML: text() empty"},
    };
    for (auto& c : cases) {
        ZTGenFormatBlock* block = ZTGenFormatBlock::create();
        EXPECT_EQ(readXml(block, c.xml), c.error) << c.xml;
        EXPECT_EQ(block->getSum(), c.sum) << c.xml;
        EXPECT_EQ(block->getX(), c.x) << c.xml;
        EXPECT_EQ(block->getY(), c.y) << c.xml;
        // Joining with one space shows that the double space in "1 2  3" adds no empty cell.
        if (c.cells)
            EXPECT_EQ(ZTAppUtils::arrayComponentsJoinedByString(block->getCells(), " ")->text(), c.cells) << c.xml;
        else
            EXPECT_EQ(block->getCells(), nullptr) << c.xml;
    }
    // A null node must give a failed result.
    EXPECT_FALSE(ZTGenFormatBlock::create()->fromXML(pugi::xml_node()));
}

TEST_F(ZTGenFormatBlockTest, IdentityCountsAColumnAsOneMore)
{
    // The ids fit y * 4096 + x * 4, plus 1 for a column: 3 * 4096 + 2 * 4 + 1 = 12297. The type
    // match is case-sensitive, so "Column" gets the row's 12296, and coordinates of -1 give -4096
    // - 4 = -4100.
    struct Case {
        int x;
        int y;
        const char* type;
        int id;
    } cases[] = {
        {2, 3, "column", 12297}, {2, 3, "row", 12296}, {2, 3, "Column", 12296},
        {0, 0, "", 0},           {-1, -1, "row", -4100},
    };
    for (auto& c : cases)
        EXPECT_EQ(ZTGenFormatBlock::blockIdWith(c.x, c.y, c.type), c.id) << c.x << "," << c.y << "," << c.type;
}

TEST_F(ZTGenFormatBlockTest, DescriptionNeedsTypeAndCells)
{
    ZTGenFormatBlock* block = ZTGenFormatBlock::create();
    // Before a read there is neither type nor cells, so the placeholder stands in for the fields.
    EXPECT_EQ(block->description(), "<ZTGenFormatBlock not inited>");
    pugi::xml_document document;
    ASSERT_TRUE(block->fromXML(parseXml(document, "<block type='column' sum='12' x='2' y='3'>1 2 3</block>")));
    EXPECT_EQ(block->blockId(), 12297);
    EXPECT_EQ(block->description(), "<ZTGenFormatBlock id(12297) x(2) y(3) sum(12) type(column) cells[1,2,3]>");
}

}  // namespace
