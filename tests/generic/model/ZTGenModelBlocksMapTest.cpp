// The index of sum blocks.
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "generic/format/ZTGenFormatBlock.h"
#include "generic/model/ZTGenModelBlocksMap.h"
#include "generic/model/ZTGenModelIntSet.h"
#include "support/AutoreleaseFixture.h"

namespace {

// The parsed document is destroyed on return while the block lives on in the autorelease pool, so
// the tests read type, sum, place and cells after their XML is gone.
ZTGenFormatBlock* blockOf(const char* xml)
{
    pugi::xml_document document;
    document.load_string(xml);
    ZTGenFormatBlock* block = ZTGenFormatBlock::create();
    EXPECT_TRUE(block->fromXML(document.first_child())) << xml;
    return block;
}

std::vector<int> valuesOf(const ZTGenModelIntSet* set)
{
    return std::vector<int>(set->begin(), set->end());
}

using ZTGenModelBlocksMapTest = AutoreleaseFixture;

TEST_F(ZTGenModelBlocksMapTest, IndexesBlocksByInsertionAndByType)
{
    ZTGenModelMutableBlocksMap* map = ZTGenModelMutableBlocksMap::create();
    EXPECT_EQ(map->getLongestBlock(), 0);
    ZTGenFormatBlock* column = blockOf("<block type='column' sum='9' x='2' y='3'>1 2 3</block>");
    map->addBlock(blockOf("<block type='row' sum='4' x='0' y='1'>5 6</block>"));
    map->addBlock(column);
    // This block has a value instead of a sum and no place. Its sum is then read as 3, and the
    // missing x and y show up as -1 in the key "-1,-1,row".
    map->addBlock(blockOf("<block type='row' value='3'>7</block>"));
    map->addBlock(nullptr);

    EXPECT_EQ(valuesOf(map->blocksByType("row")), (std::vector<int>{0, 2}));
    EXPECT_EQ(valuesOf(map->blocksByType("column")), (std::vector<int>{1}));
    // An unknown type gives an empty set, not null, so callers can use the answer directly.
    EXPECT_EQ(map->blocksByType("diagonal")->count(), 0);
    // The answer is the caller's own set.
    map->blocksByType("row")->addValue(7);
    EXPECT_EQ(valuesOf(map->blocksByType("row")), (std::vector<int>{0, 2}));

    EXPECT_EQ(map->blockByIndex(1), column);
    EXPECT_EQ(map->blockCellsByIndex(1), column->getCells());
    // The length is the number of cells in the block's text: "5 6" gives 2. The longest of the
    // lengths 2, 3 and 1 is the 3 expected below.
    EXPECT_EQ(map->blockLenghtByIndex(0), 2);
    EXPECT_EQ(map->blockSumByIndex(2), 3);
    EXPECT_EQ(map->blockKeyByIndex(1)->text(), "2,3,column");
    EXPECT_EQ(map->blockKeyByIndex(2)->text(), "-1,-1,row");
    EXPECT_EQ(map->getLongestBlock(), 3);

    // Three blocks hold the indices 0 to 2, so -1 and 3 lie just outside; that 3 is outside also
    // shows that the null block added above took no index.
    for (int index : {-1, 3}) {
        EXPECT_EQ(map->blockByIndex(index), nullptr);
        EXPECT_EQ(map->blockCellsByIndex(index), nullptr);
        EXPECT_EQ(map->blockLenghtByIndex(index), 0);
        EXPECT_EQ(map->blockSumByIndex(index), 0);
        EXPECT_EQ(map->blockKeyByIndex(index), nullptr);
    }
}

}  // namespace
