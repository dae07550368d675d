// ZTKelModelBoard: the bridges board. The grid holds island numbers, the value cells are the
// candidate bridges of its ZTGenModelMutableBridgesMap; it keeps island counts and crossing
// counts through every change and answers the move rule. Reads ZTKelFormatData and ZTKelFormatSave.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Result.h"
#include "generic/model/ZTGenModelBoard.h"
#include "generic/model/ZTGenModelBridgesMap.h"
#include "generic/model/ZTGenModelIntSet.h"

class ZTKelFormatData;
class ZTKelFormatSave;

class ZTKelModelBoard : public ZTGenModelBoard {
public:
    static ZTKelModelBoard* create();
    using ZTGenModelBoard::update;

    // Number of islands.
    int getCellsCount() const override;
    // Every island has exactly its number. A board without islands is never filled.
    bool getIsFilled() const override;
    // Every bridge holds its solution. A board without bridges (such as one whose puzzle data was
    // rejected) is never solved, so that nobody records a broken puzzle as done.
    bool getIsSolved() const override;
    // 0: a candidate without a bridge.
    int emptyValue() const override;
    // Puzzle data that does not hold together gives a board without islands, bridges and history
    // (logged), which leaves the stored save and queue alone; so do data never read and documents
    // of another kind. True either way.
    bool init(ZTGenFormatData* puzzleData, ZTGenFormatSave* puzzleSave) override;
    // Also appends the built bridges to a bridges save.
    void update(ZTGenFormatSave* newSave) override;
    void clear() override;
    void solve() override;
    // Ignored unless the value is an integer object of 0, 1 or 2 that differs from the bridge's.
    void setCellCurrentObject(int index, engine::Object* value, bool recordHistory, ZTGenObjectXml* data) override;
    // Bridges holding more than their solution.
    int getErrorsInPuzzle() const override;
    void calculateSolvedCellsCount() override;
    // A replayed change that would build across a built bridge is skipped: a stored queue may
    // hold any change, and the board never holds crossing bridges.
    void actualUndo(ZTGenModelCellHistoryNode* node) override;
    void actualRedo(ZTGenModelCellHistoryNode* node) override;

    // The island's number; nullValue() out of range.
    int islandSolution(int island) const;
    // The island's current bridge ends; nullValue() out of range or without a candidate.
    int islandCurrent(int island) const;
    bool isIslandFilled(int island) const;
    bool isIslandSolved(int island) const;
    // The islands reachable from the island over built bridges, the island itself included.
    ZTGenModelIntSet* getBridgedIslandsForIsland(int island) const;

    ZTGenModelBridgesMap* getBridgesMap() const { return bridgesMap; }
    int bridgeCurrent(int bridge) const { return getCellCurrent(bridge); }
    int bridgeSolution(int bridge) const { return getCellSolution(bridge); }
    engine::Object* bridgeCurrentObject(int bridge) const { return getCellCurrentObject(bridge); }
    engine::Object* bridgeSolutionObject(int bridge) const { return getCellSolutionObject(bridge); }
    bool isBridgeSolved(int bridge) const;
    // The player may build on the candidate or change it: nothing built crosses it, and while an
    // end island is filled only a bridge already there may change.
    bool canBridge(int bridge) const;
    void setBridgeCurrent(int bridge, int value);
    void setBridgeCurrent(int bridge, int value, bool recordHistory, ZTGenObjectXml* data);

    // Success when the puzzle data holds together; otherwise why it cannot be played (placement,
    // islands, candidate pairs). Every number is checked against what the data really holds.
    static engine::Result checkPuzzleData(const ZTKelFormatData* bridgesData);

private:
    // Nothing at all in the data: no dimensions, islands, rows or pairs.
    static bool isUnread(const ZTKelFormatData* bridgesData);
    void initCells(ZTKelFormatData* bridgesData, ZTKelFormatSave* bridgesSave);
    // The saved triples into the current values being loaded; a triple that is no candidate
    // pair, holds no possible count or crosses a bridge loaded before it is skipped (logged).
    void loadSavedBridges(const engine::Array* tokens, engine::Array* current) const;
    int bridgesCount() const { return bridgesMap->getBridgesCount(); }
    int countFilledIslands() const;
    void calculateIslandsCurrentCount();
    void calculateCrossingsCurrentCount();
    void addValueToBridgeIslands(int value, int bridge);
    void addCrossingsToBridge(int delta, int bridge);
    // Recounts islands and crossings around a base clear or solve and posts the one event.
    void resetBoard(bool solved);
    // The value can go on the bridge without crossing a built one.
    bool isClearOfCrossings(int bridge, const engine::Object* value) const;

    // Empty until init, never none, so that a board not yet initialised answers like an empty one.
    engine::RefPtr<ZTGenModelMutableBridgesMap> bridgesMap = ZTGenModelMutableBridgesMap::create();
    engine::RefPtr<engine::Array> islandClues = engine::Array::create();
    // The clues' numbers, read once (nullValue for a clue that is no text), and the counts as
    // plain numbers: asked for every island and bridge on every change and refresh.
    std::vector<int> islandNumbers;
    // Bridge ends per island and built crossings per bridge; an index past the end has none yet.
    std::vector<int> islandCounts;
    std::vector<int> crossingCounts;
    int filledIslandsCount = 0;
};
