// ZTGenModelBridgesMap and its builder: look-ups by island pair, cell, island and bridge.
// Depends on the model utilities (padded arrays, shared integers) and the board's reverse cell map.
#include "generic/model/ZTGenModelBridgesMap.h"

#include <algorithm>

#include "engine/base/Value.h"
#include "generic/model/ZTGenModelBoard.h"
#include "generic/model/ZTGenModelPosition.h"
#include "generic/model/ZTGenModelUtils.h"

namespace {

int integerAt(const engine::Array* array, int index)
{
    auto* value = dynamic_cast<engine::Integer*>(ZTGenModelUtils::safeArrayObjectAtIndex(array, index));
    return value ? value->value() : -1;
}

}  // namespace

ZTGenModelBridgesMap* ZTGenModelBridgesMap::create()
{
    return engine::createObject<ZTGenModelBridgesMap>();
}

bool ZTGenModelBridgesMap::init()
{
    islandBridges = engine::Array::create();
    bridgeIndexByPair = PairDictionary::create();
    bridgesByCell = PairDictionary::create();
    bridgeStarts = engine::Array::create();
    bridgeEnds = engine::Array::create();
    bridgeCrossings = engine::Array::create();
    return true;
}

int ZTGenModelBridgesMap::getBridgesCount() const
{
    return bridgesCount;
}

int ZTGenModelBridgesMap::getBridgeIndex(int a, int b) const
{
    auto* found = dynamic_cast<engine::Integer*>(
        bridgeIndexByPair->objectForKey({std::min(a, b), std::max(a, b)}));
    return found ? found->value() : -1;
}

int ZTGenModelBridgesMap::getBridgeIndex(int island, const ZTGenModelPosition* position) const
{
    // Asked on every drag step: a cell without bridges answers without making an empty set.
    if (const ZTGenModelIntSet* bridges = position ? cellBridges(position->getRow(), position->getCol()) : nullptr)
        for (int bridge : *bridges)
            if (getBridgeStart(bridge) == island || getBridgeEnd(bridge) == island)
                return bridge;
    return -1;
}

ZTGenModelIntSet* ZTGenModelBridgesMap::getBridgesAt(int row, int col) const
{
    return setOrEmpty(cellBridges(row, col));
}

ZTGenModelIntSet* ZTGenModelBridgesMap::getBridgesAt(const ZTGenModelPosition* position) const
{
    if (!position)
        return ZTGenModelIntSet::create();
    return getBridgesAt(position->getRow(), position->getCol());
}

int ZTGenModelBridgesMap::getBridgeStart(int bridge) const
{
    return bridge >= 0 && bridge < bridgesCount ? integerAt(bridgeStarts, bridge) : -1;
}

int ZTGenModelBridgesMap::getBridgeEnd(int bridge) const
{
    return bridge >= 0 && bridge < bridgesCount ? integerAt(bridgeEnds, bridge) : -1;
}

ZTGenModelIntSet* ZTGenModelBridgesMap::getIslandBridges(int island) const
{
    return setOrEmpty(island >= 0 ? ZTGenModelUtils::safeArrayObjectAtIndex(islandBridges, island) : nullptr);
}

ZTGenModelIntSet* ZTGenModelBridgesMap::getBridgeCrossings(int bridge) const
{
    return setOrEmpty(bridge >= 0 ? ZTGenModelUtils::safeArrayObjectAtIndex(bridgeCrossings, bridge) : nullptr);
}

ZTGenModelIntSet* ZTGenModelBridgesMap::setAtIndex(engine::Array* array, int index)
{
    auto* set = dynamic_cast<ZTGenModelIntSet*>(ZTGenModelUtils::safeArrayObjectAtIndex(array, index));
    if (!set) {
        set = ZTGenModelIntSet::create();
        ZTGenModelUtils::safeArrayInsertObject(array, set, index);
    }
    return set;
}

ZTGenModelIntSet* ZTGenModelBridgesMap::setOrEmpty(engine::Object* object)
{
    auto* set = dynamic_cast<ZTGenModelIntSet*>(object);
    return set ? set : ZTGenModelIntSet::create();
}

ZTGenModelIntSet* ZTGenModelBridgesMap::cellBridges(int row, int col) const
{
    return dynamic_cast<ZTGenModelIntSet*>(bridgesByCell->objectForKey({row, col}));
}

ZTGenModelMutableBridgesMap* ZTGenModelMutableBridgesMap::create()
{
    return engine::createObject<ZTGenModelMutableBridgesMap>();
}

int ZTGenModelMutableBridgesMap::addBridge(int a, int b, const ZTGenModelBoard* board)
{
    const int index = bridgesCount;
    const int lo = std::min(a, b), hi = std::max(a, b);
    bridgeIndexByPair->setObject(ZTGenModelUtils::integerObject(index), {lo, hi});
    bridgeStarts->addObject(ZTGenModelUtils::integerObject(lo));
    bridgeEnds->addObject(ZTGenModelUtils::integerObject(hi));
    for (int island : {a, b})
        if (island >= 0)
            setAtIndex(islandBridges, island)->addValue(index);

    ZTGenModelPosition* pa = board->getCellPosition(a);
    ZTGenModelPosition* pb = board->getCellPosition(b);
    const bool placed = !pa->isEqualToPosition(ZTGenModelPosition::nullPosition()) &&
                        !pb->isEqualToPosition(ZTGenModelPosition::nullPosition());
    const int minRow = std::min(pa->getRow(), pb->getRow()), maxRow = std::max(pa->getRow(), pb->getRow());
    const int minCol = std::min(pa->getCol(), pb->getCol()), maxCol = std::max(pa->getCol(), pb->getCol());
    // A bridge of two islands off one line, or of an island without a place, covers no cell.
    if (placed && (minRow == maxRow || minCol == maxCol)) {
        const bool horizontal = minRow == maxRow;
        for (int row = minRow; row <= maxRow; ++row)
            for (int col = minCol; col <= maxCol; ++col) {
                const bool inside = horizontal ? minCol < col && col < maxCol : minRow < row && row < maxRow;
                ZTGenModelIntSet* set = addBridgeToCell(index, row, col);
                if (set->count() == 2 && inside)
                    addCrossingBridge(set->valueAtIndex(0), set->valueAtIndex(1));
            }
    }
    ++bridgesCount;
    return index;
}

ZTGenModelIntSet* ZTGenModelMutableBridgesMap::addBridgeToCell(int index, int row, int col)
{
    ZTGenModelIntSet* set = cellBridges(row, col);
    if (!set) {
        set = ZTGenModelIntSet::create();
        bridgesByCell->setObject(set, {row, col});
    }
    set->addValue(index);
    return set;
}

void ZTGenModelMutableBridgesMap::addCrossingBridge(int x, int y)
{
    if (x < 0 || y < 0)
        return;
    setAtIndex(bridgeCrossings, x)->addValue(y);
    setAtIndex(bridgeCrossings, y)->addValue(x);
}
