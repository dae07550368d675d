// ZTGenModelBridgesMap: the fixed geometry of one bridges puzzle (candidate bridges, their islands,
// the cells they cover, their crossings); ZTGenModelMutableBridgesMap is the builder that fills it.
// Depends on the board for the islands' grid positions and on the model's integer sets.
#pragma once

#include <array>
#include <map>
#include <utility>
#include <vector>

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
    // The same sets for a walk over them: the map's own, or one shared empty set, so that a walk
    // (on every bridge change) makes nothing.
    const ZTGenModelIntSet& islandBridgesOf(int island) const;
    const ZTGenModelIntSet& bridgeCrossingsOf(int bridge) const;

protected:
    using Sets = std::vector<engine::RefPtr<ZTGenModelIntSet>>;

    // The set stored at the index, made (and the list grown to it) when there is none.
    static ZTGenModelIntSet* setAtIndex(Sets& sets, int index);
    // The set stored at the index, or none.
    static ZTGenModelIntSet* storedSet(const Sets& sets, int index);
    // The stored set, or a new empty one.
    static ZTGenModelIntSet* setOrNew(ZTGenModelIntSet* set);
    // The stored set, or the shared empty one.
    static const ZTGenModelIntSet& setOrShared(const ZTGenModelIntSet* set);
    // The bridges through one cell in the order added, which is ascending: a water cell holds
    // one or two and an island's cell one per bridge of the island, so four are kept in place.
    // The set that the queries hand out is made when first asked for.
    class CellBridges {
    public:
        void add(int bridge);
        int count() const { return count_; }
        int at(int index) const { return index < kInPlace ? inPlace_[index] : more_[index - kInPlace]; }
        ZTGenModelIntSet* set() const;

    private:
        static constexpr int kInPlace = 4;
        std::array<int, kInPlace> inPlace_{};
        std::vector<int> more_;
        int count_ = 0;
        mutable engine::RefPtr<ZTGenModelIntSet> set_;
    };

    // The bridges of the cell, or none.
    const CellBridges* cellBridges(int row, int col) const;

    // Plain lists and a map of the cells instead of arrays and dictionaries of counted objects:
    // the same contents, without an object for every number. A pair's bridge is found among its
    // islands' bridges.
    int bridgesCount = 0;
    Sets islandBridges;
    std::map<std::pair<int, int>, CellBridges> bridgesByCell;
    std::vector<int> bridgeStarts;
    std::vector<int> bridgeEnds;
    Sets bridgeCrossings;
};

class ZTGenModelMutableBridgesMap : public ZTGenModelBridgesMap {
public:
    static ZTGenModelMutableBridgesMap* create();

    // Registers the bridge between the two islands and returns its index; the board's grid must
    // already be complete, since the covered cells come from the islands' positions.
    int addBridge(int a, int b, const ZTGenModelBoard* board);
    void addCrossingBridge(int x, int y);

private:
    // Adds the bridge, the highest so far, to one cell and returns the cell's bridges.
    const CellBridges& addBridgeToCell(int index, int row, int col);
};
