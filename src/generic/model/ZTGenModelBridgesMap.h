// ZTGenModelBridgesMap: the fixed geometry of one bridges puzzle (candidate bridges, their islands,
// the cells they cover, their crossings); ZTGenModelMutableBridgesMap is the builder that fills it.
// Depends on the board for the islands' grid positions and on the model's integer sets.
#pragma once

#include <utility>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "generic/model/ZTGenModelIntSet.h"

class ZTGenModelBoard;
class ZTGenModelPosition;

class ZTGenModelBridgesMap : public engine::Object {
public:
    static ZTGenModelBridgesMap* create();
    bool init();

    virtual int getBridgesCount() const;

    // The bridge joining the two islands, in either order; -1 when they are no candidate pair.
    int getBridgeIndex(int a, int b) const;
    // The lowest bridge through that cell that starts or ends at the island; -1 when none.
    int getBridgeIndex(int island, const ZTGenModelPosition* position) const;
    // Every bridge covering the cell, end cells included; never none.
    ZTGenModelIntSet* getBridgesAt(int row, int col) const;
    ZTGenModelIntSet* getBridgesAt(const ZTGenModelPosition* position) const;
    // The lower / higher island of the bridge; -1 outside the bridges.
    int getBridgeStart(int bridge) const;
    int getBridgeEnd(int bridge) const;
    ZTGenModelIntSet* getIslandBridges(int island) const;
    ZTGenModelIntSet* getBridgeCrossings(int bridge) const;

protected:
    // The set stored at the index, made (and the gap before it padded) when there is none.
    static ZTGenModelIntSet* setAtIndex(engine::Array* array, int index);
    // The stored set, or a new empty one.
    static ZTGenModelIntSet* setOrEmpty(engine::Object* object);
    // The set stored for the cell, or none.
    ZTGenModelIntSet* cellBridges(int row, int col) const;

    // Keyed by the two numbers themselves (lower and higher island, or row and column) rather
    // than their "a,b" text: the same keys, without building and comparing text on every look-up.
    using PairDictionary = engine::BasicDictionary<std::pair<int, int>>;

    int bridgesCount = 0;
    engine::RefPtr<engine::Array> islandBridges;
    engine::RefPtr<PairDictionary> bridgeIndexByPair;
    engine::RefPtr<PairDictionary> bridgesByCell;
    engine::RefPtr<engine::Array> bridgeStarts;
    engine::RefPtr<engine::Array> bridgeEnds;
    engine::RefPtr<engine::Array> bridgeCrossings;
};

class ZTGenModelMutableBridgesMap : public ZTGenModelBridgesMap {
public:
    static ZTGenModelMutableBridgesMap* create();

    // Registers the bridge between the two islands and returns its index; the board's grid must
    // already be complete, since the covered cells come from the islands' positions.
    int addBridge(int a, int b, const ZTGenModelBoard* board);
    void addCrossingBridge(int x, int y);

private:
    // Adds the bridge to one cell and returns the cell's set.
    ZTGenModelIntSet* addBridgeToCell(int index, int row, int col);
};
