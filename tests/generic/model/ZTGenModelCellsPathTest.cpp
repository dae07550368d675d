// Coloured cell paths.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Value.h"
#include "generic/model/ZTGenModelCellsPath.h"
#include "support/AutoreleaseFixture.h"

namespace {

// Checks cell paths by building them from lists or arrays and comparing their contents as plain
// int vectors. cellsOf unpacks the path's array of Integer objects into such a vector, and pathOf
// fills a new path by tail insertion, so the order of the list is the order of the path. INT_MIN
// is the answer wherever a cell is asked for and there is none. Concat and reverse hand back a
// path whose operands must stay as they were.
std::vector<int> cellsOf(const ZTGenModelCellsPath* path)
{
    std::vector<int> cells;
    for (engine::Object* cell : *path->getCells())
        cells.push_back(static_cast<engine::Integer*>(cell)->value());
    return cells;
}

ZTGenModelCellsPath* pathOf(uint32_t color, std::initializer_list<int> cells)
{
    ZTGenModelCellsPath* path = ZTGenModelCellsPath::create(color);
    for (int cell : cells)
        path->insertTailCell(cell);
    return path;
}

using ZTGenModelCellsPathTest = AutoreleaseFixture;

TEST_F(ZTGenModelCellsPathTest, CreateFromAnArrayKeepsEveryCellUpToTheLast)
{
    // Integers and numeric strings become cells in array order, while the Bool is dropped: four
    // objects give the three cells 4, 7 and -2.
    engine::Array* array = engine::Array::create();
    array->addObject(engine::Integer::create(4));
    array->addObject(engine::String::create("7"));
    array->addObject(engine::Bool::create(true));
    array->addObject(engine::String::create("-2"));
    ZTGenModelCellsPath* path = ZTGenModelCellsPath::create(0xff0000u, array);
    EXPECT_EQ(path->getColor(), 0xff0000u);
    EXPECT_EQ(cellsOf(path), (std::vector<int>{4, 7, -2}));
    EXPECT_EQ(ZTGenModelCellsPath::create(1, nullptr)->getCount(), 0);
}

TEST_F(ZTGenModelCellsPathTest, ConcatAndReverseKeepAllCellsAndTheReceiversColour)
{
    ZTGenModelCellsPath* first = pathOf(1, {1, 2, 3});
    ZTGenModelCellsPath* second = pathOf(2, {8, 9});
    ZTGenModelCellsPath* joined = first->concat(second);
    EXPECT_EQ(cellsOf(joined), (std::vector<int>{1, 2, 3, 8, 9}));
    EXPECT_EQ(joined->getColor(), 1u);
    EXPECT_EQ(cellsOf(first->concat(nullptr)), (std::vector<int>{1, 2, 3}));
    ZTGenModelCellsPath* reversed = first->reverse();
    EXPECT_EQ(cellsOf(reversed), (std::vector<int>{3, 2, 1}));
    // The operands are read again because working in place would show here as a longer or
    // turned-round list.
    EXPECT_EQ(cellsOf(first), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(cellsOf(second), (std::vector<int>{8, 9}));
}

TEST_F(ZTGenModelCellsPathTest, HeadAndTailOperationsAnswerNoCellWhenEmpty)
{
    ZTGenModelCellsPath* path = ZTGenModelCellsPath::create(0);
    EXPECT_EQ(path->getHead(), INT_MIN);
    EXPECT_EQ(path->getTail(), INT_MIN);
    EXPECT_EQ(path->removeHeadCell(), INT_MIN);
    EXPECT_EQ(path->removeTailCell(), INT_MIN);
    // Tail 5, head 4, then tail 6 gives 4, 5, 6, so taking one cell from each end leaves 5.
    path->insertTailCell(5);
    path->insertHeadCell(4);
    path->insertTailCell(6);
    EXPECT_EQ(path->getCount(), 3);
    EXPECT_EQ(path->getHead(), 4);
    EXPECT_EQ(path->getTail(), 6);
    EXPECT_EQ(path->removeHeadCell(), 4);
    EXPECT_EQ(path->removeTailCell(), 6);
    EXPECT_EQ(cellsOf(path), (std::vector<int>{5}));
}

TEST_F(ZTGenModelCellsPathTest, NextAndPrevLookAtTheFirstOccurrence)
{
    // Cell 3 stands at positions 0 and 2. Its next is taken from position 0 and is 5, 7 is last
    // and has no next, and 9 is absent and has neither neighbour.
    ZTGenModelCellsPath* path = pathOf(0, {3, 5, 3, 7});
    struct Case {
        int cell;
        int next;
        int prev;
    } cases[] = {
        {3, 5, 5},  // prev skips the head and takes the occurrence at position 2
        {5, 3, 3},
        {7, INT_MIN, 3},
        {9, INT_MIN, INT_MIN},
    };
    for (auto& c : cases) {
        EXPECT_EQ(path->next(c.cell), c.next) << c.cell;
        EXPECT_EQ(path->prev(c.cell), c.prev) << c.cell;
    }
    // With no later occurrence to fall back on, the head has no previous cell.
    EXPECT_EQ(pathOf(0, {3})->prev(3), INT_MIN);
}

}  // namespace
