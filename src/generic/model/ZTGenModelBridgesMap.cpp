// ZTGenModelBridgesMap and its builder: look-ups by island pair, cell, island and bridge.
// Depends on the model's integer sets and the board's reverse cell map.
#include "generic/model/ZTGenModelBridgesMap.h"

#include <algorithm>

#include "generic/model/ZTGenModelBoard.h"
#include "generic/model/ZTGenModelPosition.h"

// Numbers candidate bridges from 0 in the order they are added and answers look-ups over them. The
// builder's addBridge appends both ends to parallel lists, files the index under each island and
// each covered cell, and pairs it with a bridge it meets between the islands. The queries read the
// same containers and change nothing there beyond a cell's set, made on first request. No bridge
// is removed, so an index stays valid for the life of the map.
ZTGenModelBridgesMap* ZTGenModelBridgesMap::create()
{
    return engine::createObject<ZTGenModelBridgesMap>();
}

bool ZTGenModelBridgesMap::init()
{
    return true;
}

int ZTGenModelBridgesMap::getBridgesCount() const
{
    return bridgesCount;
}

int ZTGenModelBridgesMap::getBridgeIndex(int a, int b) const
{
    // The ends are sorted the way addBridge stores them, so (7, 3) and (3, 7) both look for start
    // 3 and end 7.
    const int lo = std::min(a, b), hi = std::max(a, b);
    auto joins = [&](int bridge) { return bridgeStarts[bridge] == lo && bridgeEnds[bridge] == hi; };
    // A pair given twice answers its later bridge. Every bridge of an island is in its set; only
    // a pair of two negative numbers is in none.
    if (hi < 0) {
        for (int bridge = bridgesCount - 1; bridge >= 0; --bridge)
            if (joins(bridge))
                return bridge;
        return -1;
    }
    // The higher island is the one to search: with (-1, 5) only island 5 can have a set, as
    // addBridge files nothing under a negative number.
    const ZTGenModelIntSet* bridges = hi < static_cast<int>(islandBridges.size()) ? islandBridges[hi].get() : nullptr;
    if (bridges)
        for (auto bridge = bridges->rbegin(); bridge != bridges->rend(); ++bridge)
            if (joins(*bridge))
                return *bridge;
    return -1;
}

int ZTGenModelBridgesMap::getBridgeIndex(int island, const ZTGenModelPosition* position) const
{
    // Asked on every drag step: a cell without bridges answers without making an empty set.
    if (const CellBridges* bridges = position ? cellBridges(position->getRow(), position->getCol()) : nullptr)
        for (int k = 0; k < bridges->count(); ++k)
            if (getBridgeStart(bridges->at(k)) == island || getBridgeEnd(bridges->at(k)) == island)
                return bridges->at(k);
    return -1;
}

ZTGenModelIntSet* ZTGenModelBridgesMap::getBridgesAt(int row, int col) const
{
    const CellBridges* bridges = cellBridges(row, col);
    // A covered cell hands out its own cached set, which later bridges extend, so callers should
    // only read it. An empty cell gets a new set that the map does not hold.
    return setOrNew(bridges ? bridges->set() : nullptr);
}

ZTGenModelIntSet* ZTGenModelBridgesMap::getBridgesAt(const ZTGenModelPosition* position) const
{
    if (!position)
        return ZTGenModelIntSet::create();
    return getBridgesAt(position->getRow(), position->getCol());
}

int ZTGenModelBridgesMap::getBridgeStart(int bridge) const
{
    return bridge >= 0 && bridge < bridgesCount ? bridgeStarts[bridge] : -1;
}

int ZTGenModelBridgesMap::getBridgeEnd(int bridge) const
{
    return bridge >= 0 && bridge < bridgesCount ? bridgeEnds[bridge] : -1;
}

ZTGenModelIntSet* ZTGenModelBridgesMap::getIslandBridges(int island) const
{
    return setOrNew(storedSet(islandBridges, island));
}

ZTGenModelIntSet* ZTGenModelBridgesMap::getBridgeCrossings(int bridge) const
{
    return setOrNew(storedSet(bridgeCrossings, bridge));
}

const ZTGenModelIntSet& ZTGenModelBridgesMap::islandBridgesOf(int island) const
{
    return setOrShared(storedSet(islandBridges, island));
}

const ZTGenModelIntSet& ZTGenModelBridgesMap::bridgeCrossingsOf(int bridge) const
{
    return setOrShared(storedSet(bridgeCrossings, bridge));
}

ZTGenModelIntSet* ZTGenModelBridgesMap::setAtIndex(Sets& sets, int index)
{
    // The index must not be negative, which the builder checks before it calls. Growing leaves the
    // skipped places null: index 5 on an empty list gives six places with only the last one
    // filled.
    if (index >= static_cast<int>(sets.size()))
        sets.resize(static_cast<size_t>(index) + 1);
    if (!sets[index])
        sets[index] = ZTGenModelIntSet::create();
    return sets[index].get();
}

ZTGenModelIntSet* ZTGenModelBridgesMap::storedSet(const Sets& sets, int index)
{
    return index >= 0 && index < static_cast<int>(sets.size()) ? sets[index].get() : nullptr;
}

ZTGenModelIntSet* ZTGenModelBridgesMap::setOrNew(ZTGenModelIntSet* set)
{
    return set ? set : ZTGenModelIntSet::create();
}

const ZTGenModelIntSet& ZTGenModelBridgesMap::setOrShared(const ZTGenModelIntSet* set)
{
    static const engine::RefPtr<ZTGenModelIntSet> empty = ZTGenModelIntSet::create();
    return set ? *set : *empty;
}

const ZTGenModelBridgesMap::CellBridges* ZTGenModelBridgesMap::cellBridges(int row, int col) const
{
    auto found = bridgesByCell.find({row, col});
    return found == bridgesByCell.end() ? nullptr : &found->second;
}

void ZTGenModelBridgesMap::CellBridges::add(int bridge)
{
    // The fifth bridge, at index 4, goes to more_[0], where at(4) finds it as 4 - kInPlace.
    if (count_ < kInPlace)
        inPlace_[count_] = bridge;
    else
        more_.push_back(bridge);
    ++count_;
    // A set already handed out must keep up with the list; one not yet made is filled later by
    // set().
    if (set_)
        set_->addValue(bridge);
}

ZTGenModelIntSet* ZTGenModelBridgesMap::CellBridges::set() const
{
    if (!set_) {
        set_ = ZTGenModelIntSet::create();
        for (int k = 0; k < count_; ++k)
            set_->addValue(at(k));
    }
    return set_.get();
}

ZTGenModelMutableBridgesMap* ZTGenModelMutableBridgesMap::create()
{
    return engine::createObject<ZTGenModelMutableBridgesMap>();
}

int ZTGenModelMutableBridgesMap::addBridge(int a, int b, const ZTGenModelBoard* board)
{
    const int index = bridgesCount;
    const int lo = std::min(a, b), hi = std::max(a, b);
    bridgeStarts.push_back(lo);
    bridgeEnds.push_back(hi);
    for (int island : {a, b})
        if (island >= 0)
            setAtIndex(islandBridges, island)->addValue(index);

    int rowA = 0, colA = 0, rowB = 0, colB = 0;
    const bool placed = board->findCellPlace(a, rowA, colA) && board->findCellPlace(b, rowB, colB);
    const int minRow = std::min(rowA, rowB), maxRow = std::max(rowA, rowB);
    const int minCol = std::min(colA, colB), maxCol = std::max(colA, colB);
    // A bridge of two islands off one line, or of an island without a place, covers no cell.
    if (placed && (minRow == maxRow || minCol == maxCol)) {
        const bool horizontal = minRow == maxRow;
        for (int row = minRow; row <= maxRow; ++row)
            for (int col = minCol; col <= maxCol; ++col) {
                // The strict comparisons leave out the two island cells, where bridges meet
                // without crossing. From (2, 1) to (2, 4) the bridge covers columns 1 to 4, but
                // only 2 and 3 are inside.
                const bool inside = horizontal ? minCol < col && col < maxCol : minRow < row && row < maxRow;
                const CellBridges& cell = addBridgeToCell(index, row, col);
                // The count is 2 just as the second bridge arrives, so at(0) is the earlier one
                // and at(1) the one being added.
                if (cell.count() == 2 && inside)
                    addCrossingBridge(cell.at(0), cell.at(1));
            }
    }
    ++bridgesCount;
    return index;
}

const ZTGenModelBridgesMap::CellBridges& ZTGenModelMutableBridgesMap::addBridgeToCell(int index, int row, int col)
{
    // Indexing makes the entry for the cell's first bridge. References into a std::map survive
    // later insertions, so the returned one stays usable.
    CellBridges& cell = bridgesByCell[{row, col}];
    cell.add(index);
    return cell;
}

void ZTGenModelMutableBridgesMap::addCrossingBridge(int x, int y)
{
    // Negative numbers must stop here, before setAtIndex. Indices are not compared with
    // bridgesCount, because addBridge calls this before it counts the new bridge.
    if (x < 0 || y < 0)
        return;
    setAtIndex(bridgeCrossings, x)->addValue(y);
    setAtIndex(bridgeCrossings, y)->addValue(x);
}
