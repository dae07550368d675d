// ZTKelModelBoard: loading the bridges board from the puzzle data and the save, the bookkeeping
// of island and crossing counts on every change, and the rule questions of the views.
// Depends on the generic board, the bridge map, the bridges documents and the event names.
#include "kelvo/ZTKelModelBoard.h"

#include <algorithm>
#include <cstdarg>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/Log.h"
#include "generic/format/ZTGenFormatGrid.h"
#include "generic/format/ZTGenFormatRow.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelUtils.h"
#include "kelvo/ZTKelFormatData.h"
#include "kelvo/ZTKelFormatSave.h"

namespace {

// A token of a token list read as a number; a missing or non-text token reads as 0.
int tokenAt(const engine::Array* tokens, int index)
{
    auto* token = dynamic_cast<engine::String*>(tokens ? tokens->objectAtIndex(index) : nullptr);
    return token ? token->intValue() : 0;
}

// The caller picks what an empty or non-integer slot means: loadSavedBridges passes 0, so a bridge
// without a value counts as not built.
int integerAt(const engine::Array* array, int index, int missing)
{
    auto* value = dynamic_cast<engine::Integer*>(ZTGenModelUtils::safeArrayObjectAtIndex(array, index));
    return value ? value->value() : missing;
}

void storeInteger(engine::Array* array, int index, int value)
{
    ZTGenModelUtils::safeArrayInsertObject(array, ZTGenModelUtils::integerObject(value), index,
                                           ZTGenModelUtils::integerObject(0));
}

// A count at an index; missing past the end.
int countAt(const std::vector<int>& counts, int index, int missing)
{
    return index >= 0 && index < static_cast<int>(counts.size()) ? counts[index] : missing;
}

// Stores the count, the gap before it filled with 0.
void storeCount(std::vector<int>& counts, int index, int value)
{
    // A negative index would pass the size test below, which compares as int, and then write
    // before the start of the vector.
    if (index < 0)
        return;
    // With 2 counts held and index 4, the vector grows to 5 entries: slots 2 to 4 become 0, then
    // slot 4 takes the value.
    if (index >= static_cast<int>(counts.size()))
        counts.resize(static_cast<size_t>(index) + 1, 0);
    counts[index] = value;
}

// A rejection with its reason, printf-style (checked by the compiler).
engine::Result rejected(const char* text, ...) __attribute__((format(printf, 1, 2)));
engine::Result rejected(const char* text, ...)
{
    va_list arguments;
    va_start(arguments, text);
    std::string reason = engine::formatText(text, arguments);
    va_end(arguments);
    return engine::Result::failure(engine::Result::Status::invalid, reason);
}

// The puzzle's placement as a plain grid, checked against the rows and tokens really given.
class PlacementCheck {
public:
    // Fills the members that checkSolution reads, so it has to succeed first. The first pass over
    // the rows proves that each one is a row with enough cells; the second pass relies on that for
    // its unchecked cast and indexing.
    engine::Result read(const ZTKelFormatData* data)
    {
        width_ = data->getDimensions()->getWidth();
        height_ = data->getDimensions()->getHeight();
        islands_ = data->getSource()->count();
        if (width_ <= 0 || height_ <= 0)
            return rejected("the dimensions %d x %d hold no cell", width_, height_);
        if (islands_ == 0)
            return rejected("the source lists no island");
        engine::Array* rows = data->getPlacement()->getRows();
        if (rows->count() < height_)
            return rejected("the placement holds %d rows for a height of %d", rows->count(), height_);
        for (int r = 0; r < height_; ++r) {
            auto* row = dynamic_cast<ZTGenFormatRow*>(rows->objectAtIndex(r));
            // A null element, a wrong type or a row without cells counts as 0 cells and fails the
            // test below, since the width is at least 1 here.
            int cells = row && row->getCells() ? row->getCells()->count() : 0;
            if (cells < width_)
                return rejected("placement row %d holds %d cells for a width of %d", r, cells, width_);
        }
        // The board's grid would drop what lies beyond its reach, and with it the crossings there.
        if (width_ > ZTGenModelBoard::maxGridNumber || height_ > ZTGenModelBoard::maxGridNumber ||
            islands_ > ZTGenModelBoard::maxGridNumber)
            return rejected("the dimensions %d x %d or the %d islands exceed the grid", width_, height_, islands_);
        // Now width x height is bounded by the tokens of the file.
        grid_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), -1);
        // A row of -1 marks an island not met yet; the duplicate test and the final completeness
        // test both rest on it.
        places_.assign(islands_, {-1, -1});
        for (int r = 0; r < height_; ++r) {
            engine::Array* cells = static_cast<ZTGenFormatRow*>(rows->objectAtIndex(r))->getCells();
            for (int c = 0; c < width_; ++c) {
                auto* token = dynamic_cast<engine::String*>(cells->objectAtIndex(c));
                // A non-text token becomes -1 here, not the 0 of tokenAt, because 0 is a real
                // island number. Negative numbers stand for cells without an island.
                int island = token ? token->intValue() : -1;
                if (island < 0)
                    continue;
                if (island >= islands_)
                    return rejected("placement row %d column %d names island %d of %d", r, c, island, islands_);
                if (places_[island].first >= 0)
                    return rejected("island %d is placed twice", island);
                places_[island] = {r, c};
                grid_[cellAt(r, c)] = island;
            }
        }
        // With the duplicate test above, this leaves each island exactly one cell, so
        // checkSolution can use places_ without testing for -1.
        for (int k = 0; k < islands_; ++k)
            if (places_[k].first < 0)
                return rejected("island %d has no place on the grid", k);
        return engine::Result::success();
    }

    // Each pair once, two distinct islands in one row or column with no island between them, 0 to
    // 2 bridges, and no two bridges of the solution crossing.
    engine::Result checkSolution(const engine::Array* solution)
    {
        if (solution->count() < 3)
            return rejected("the solution lists no pair of islands");
        // Pairs are stored with the smaller number first, so 3 7 and 7 3 are the same key and the
        // second one is refused.
        std::set<std::pair<int, int>> pairs;
        // One mark per cell: 0 for no solution bridge, 1 for one along a row, 2 for one along a
        // column.
        std::vector<char> lines(grid_.size(), 0);
        // Tokens are read as triples of island, island, count. One or two left over at the end are
        // ignored: 7 tokens give the triples at 0 and 3.
        for (int t = 0; t + 2 < solution->count(); t += 3) {
            int a = tokenAt(solution, t), b = tokenAt(solution, t + 1), count = tokenAt(solution, t + 2);
            if (a < 0 || a >= islands_ || b < 0 || b >= islands_)
                return rejected("the solution pairs islands %d and %d of %d", a, b, islands_);
            if (a == b)
                return rejected("the solution pairs island %d with itself", a);
            auto [ra, ca] = places_[a];
            auto [rb, cb] = places_[b];
            if (ra != rb && ca != cb)
                return rejected("the solution pair %d %d shares neither row nor column", a, b);
            if (!pairs.insert({std::min(a, b), std::max(a, b)}).second)
                return rejected("the solution lists the pair %d %d twice", a, b);
            if (count < 0 || count > 2)
                return rejected("the solution pair %d %d holds %d bridges", a, b, count);
            const char line = ra == rb ? 1 : 2;
            // Each step is the sign of the difference. From (2,5) to (2,1), dr is 0 and dc is -1,
            // so the walk visits columns 4, 3 and 2 and stops at 1. It is sure to end because the
            // two islands lie in different cells and share a row or column.
            int dr = (rb > ra) - (rb < ra), dc = (cb > ca) - (cb < ca);
            for (int r = ra + dr, c = ca + dc; r != rb || c != cb; r += dr, c += dc) {
                size_t cell = cellAt(r, c);
                if (grid_[cell] >= 0)
                    return rejected("the solution pair %d %d passes over island %d", a, b, grid_[cell]);
                // Pairs with 0 bridges neither test nor leave a mark, so candidates may cross each
                // other as long as the solution builds on just one of them. The island test above
                // applies to them all the same.
                if (count > 0 && lines[cell] != 0 && lines[cell] != line)
                    return rejected("the solution bridge %d %d crosses another one at row %d column %d", a, b, r, c);
                if (count > 0)
                    lines[cell] = line;
            }
        }
        return engine::Result::success();
    }

private:
    // Row by row: with a width of 7, row 2 column 3 is cell 17. The product is formed in size_t so
    // that it cannot overflow int.
    size_t cellAt(int r, int c) const { return static_cast<size_t>(r) * static_cast<size_t>(width_) + static_cast<size_t>(c); }

    int width_ = 0;
    int height_ = 0;
    int islands_ = 0;
    std::vector<int> grid_;
    std::vector<std::pair<int, int>> places_;
};

}  // namespace

bool ZTKelModelBoard::isUnread(const ZTKelFormatData* bridgesData)
{
    // All five parts must be empty. Data with some parts filled is not unread; it goes on to
    // checkPuzzleData and gets a reported reason.
    const ZTGenFormatDimensions* dimensions = bridgesData->getDimensions();
    return dimensions->getWidth() == 0 && dimensions->getHeight() == 0 && bridgesData->getSource()->count() == 0 &&
           bridgesData->getPlacement()->getRows()->count() == 0 && bridgesData->getSolution()->count() == 0;
}

ZTKelModelBoard* ZTKelModelBoard::create()
{
    return engine::autoreleased(new ZTKelModelBoard());
}

int ZTKelModelBoard::getCellsCount() const
{
    // Two numberings meet in this class: this count and the grid positions go by island, while the
    // value cells go by bridge and are bounded by bridgesCount().
    return islandClues->count();
}

bool ZTKelModelBoard::getIsFilled() const
{
    // Compares the running count that setCellCurrentObject adjusts and resetBoard recounts, so the
    // question costs no walk over the islands.
    return getCellsCount() > 0 && filledIslandsCount == getCellsCount();
}

bool ZTKelModelBoard::getIsSolved() const
{
    return bridgesCount() > 0 && ZTGenModelBoard::getIsSolved();
}

int ZTKelModelBoard::emptyValue() const
{
    return 0;
}

engine::Result ZTKelModelBoard::checkPuzzleData(const ZTKelFormatData* bridgesData)
{
    // One object serves both steps, because checkSolution works on the grid and places that read
    // has filled. After a failed read they may be incomplete, so its reason is returned at once.
    PlacementCheck check;
    engine::Result placed = check.read(bridgesData);
    return placed ? check.checkSolution(bridgesData->getSolution()) : placed;
}

bool ZTKelModelBoard::init(ZTGenFormatData* puzzleData, ZTGenFormatSave* puzzleSave)
{
    auto* bridgesData = dynamic_cast<ZTKelFormatData*>(puzzleData);
    auto* bridgesSave = dynamic_cast<ZTKelFormatSave*>(puzzleSave);
    // Data never read (the puzzle file was missing or failed before its data) has nothing to check
    // or load; the reader's failure was reported already.
    if (bridgesData && isUnread(bridgesData))
        bridgesData = nullptr;
    engine::Result checked = bridgesData ? checkPuzzleData(bridgesData) : engine::Result::success();
    if (!checked) {
        engine::logMessage(engine::LogPriority::Error, ZTAppUtils::getLogTag(), "Puzzle data rejected: %s",
                           checked.message().c_str());
        // The board then holds no island and no bridge, its data says so, and the save is not read.
        puzzleData = ZTKelFormatData::create();
        // With no bridges data left, the tests below drop the history and skip initCells, which
        // leaves the fresh, empty map and lists in place.
        bridgesData = nullptr;
    }
    if (!ZTGenModelBoard::init(puzzleData, puzzleSave))
        return false;
    // Comes after the base init, so that history present by then goes as well: its entries would
    // name bridges this board does not hold.
    if (!bridgesData || !bridgesSave)
        dropHistory();
    filledIslandsCount = 0;
    // New objects and cleared vectors, so that a repeated init does not add to the islands and
    // bridges of the puzzle before.
    bridgesMap = ZTGenModelMutableBridgesMap::create();
    islandClues = engine::Array::create();
    islandNumbers.clear();
    islandCounts.clear();
    crossingCounts.clear();
    if (bridgesData && bridgesSave)
        initCells(bridgesData, bridgesSave);
    // Has to come last: it counts filled islands from the clue numbers and island counts that
    // initCells has just built.
    calculateSolvedCellsCount();
    return true;
}

void ZTKelModelBoard::initCells(ZTKelFormatData* bridgesData, ZTKelFormatSave* bridgesSave)
{
    // The islands go on the grid before any bridge is added, since addBridge is handed this board
    // along with the two island numbers.
    engine::Array* rows = bridgesData->getPlacement()->getRows();
    for (int r = 0; r < bridgesData->getDimensions()->getHeight(); ++r) {
        auto* row = dynamic_cast<ZTGenFormatRow*>(rows->objectAtIndex(r));
        if (!row)
            continue;
        for (int c = 0; c < bridgesData->getDimensions()->getWidth(); ++c)
            if (auto* token = dynamic_cast<engine::String*>(row->getCells()->objectAtIndex(c)))
                setCellIndex(token->intValue(), r, c);
    }

    engine::Array* solution = engine::Array::create();
    engine::Array* tokens = bridgesData->getSolution();
    for (int t = 0; t + 2 < tokens->count(); t += 3) {
        // The value is stored under the index that addBridge returns, not under the triple's
        // position, so the solution list stays aligned with the map's own numbering.
        int bridge = bridgesMap->addBridge(tokenAt(tokens, t), tokenAt(tokens, t + 1), this);
        storeInteger(solution, bridge, tokenAt(tokens, t + 2));
    }
    engine::Array* cleared = engine::Array::create();
    engine::Array* current = engine::Array::create();
    // Both lists get one entry per bridge. loadSavedBridges replaces entries by bridge index and
    // needs every slot to exist.
    for (int bridge = 0; bridge < bridgesCount(); ++bridge) {
        cleared->addObject(ZTGenModelUtils::integerObject(0));
        current->addObject(ZTGenModelUtils::integerObject(0));
    }
    // For a solved save the saved triples are not read. The solution is copied into a list of its
    // own, so that replacing an entry in one list leaves the other alone.
    if (bridgesSave->getSolved())
        current = engine::Array::createWithArray(solution);
    else
        loadSavedBridges(bridgesSave->getSolution(), current);
    initValueCells(solution, cleared, current);

    islandClues->addObjectsFromArray(bridgesData->getSource());
    islandNumbers.reserve(static_cast<size_t>(islandClues->count()));
    for (engine::Object* clue : *islandClues) {
        auto* text = dynamic_cast<engine::String*>(clue);
        // A clue that is no text still takes a slot; skipping it would shift the numbers of all
        // islands after it.
        islandNumbers.push_back(text ? text->intValue() : nullValue());
    }
    // Both counts are derived from the current values, so they can be taken only after
    // initValueCells has set them.
    calculateIslandsCurrentCount();
    calculateCrossingsCurrentCount();
}

void ZTKelModelBoard::loadSavedBridges(const engine::Array* tokens, engine::Array* current) const
{
    for (int t = 0; tokens && t + 2 < tokens->count(); t += 3) {
        int a = tokenAt(tokens, t), b = tokenAt(tokens, t + 1), count = tokenAt(tokens, t + 2);
        int bridge = bridgesMap->getBridgeIndex(a, b);
        // Crossings are tested against the values loaded so far, so of two saved bridges that
        // cross, the earlier one in the list stays and the later one is skipped. A count of 0
        // needs no such test.
        const char* problem = nullptr;
        if (bridge < 0)
            problem = "is no candidate pair";
        else if (count < 0 || count > 2)
            problem = "holds no possible number of bridges";
        else if (count > 0)
            for (int other : bridgesMap->bridgeCrossingsOf(bridge))
                if (integerAt(current, other, 0) > 0)
                    problem = "crosses a saved bridge";
        if (problem) {
            engine::logMessage(engine::LogPriority::Warn, ZTAppUtils::getLogTag(), "Saved bridge %d %d %d %s; skipped", a, b,
                               count, problem);
            continue;
        }
        // A pair listed again overwrites its earlier value: 0 1 1 followed by 0 1 2 ends with 2
        // bridges.
        current->replaceObjectAtIndex(bridge, ZTGenModelUtils::integerObject(count));
    }
}

void ZTKelModelBoard::calculateIslandsCurrentCount()
{
    // Bridges at 0 are added too. That changes no sum, but it gives both end islands a slot, so
    // islandCurrent answers 0 for them and not nullValue().
    islandCounts.clear();
    for (int bridge = 0; bridge < bridgesCount(); ++bridge)
        addValueToBridgeIslands(bridgeCurrent(bridge), bridge);
}

void ZTKelModelBoard::calculateCrossingsCurrentCount()
{
    // Each entry tells how many built bridges cross that candidate. A double bridge counts once,
    // since what matters is whether it is built.
    crossingCounts.clear();
    for (int bridge = 0; bridge < bridgesCount(); ++bridge)
        if (bridgeCurrent(bridge) > 0)
            addCrossingsToBridge(+1, bridge);
}

// The value is a difference and may be negative. A bridge of 2 between islands 0 and 4 adds 2 to
// each of their counts.
void ZTKelModelBoard::addValueToBridgeIslands(int value, int bridge)
{
    int start = bridgesMap->getBridgeStart(bridge), end = bridgesMap->getBridgeEnd(bridge);
    if (start < 0 || end < 0)
        return;
    int startCount = countAt(islandCounts, start, 0), endCount = countAt(islandCounts, end, 0);
    storeCount(islandCounts, start, startCount + value);
    storeCount(islandCounts, end, endCount + value);
}

void ZTKelModelBoard::addCrossingsToBridge(int delta, int bridge)
{
    // Changes the entries of the bridges that are crossed, not the entry of the bridge itself;
    // canBridge and isClearOfCrossings later read those entries.
    for (int other : bridgesMap->bridgeCrossingsOf(bridge))
        storeCount(crossingCounts, other, countAt(crossingCounts, other, 0) + delta);
}

int ZTKelModelBoard::countFilledIslands() const
{
    int filled = 0;
    for (int island = 0; island < getCellsCount(); ++island)
        if (isIslandFilled(island))
            ++filled;
    return filled;
}

void ZTKelModelBoard::calculateSolvedCellsCount()
{
    filledIslandsCount = countFilledIslands();
    ZTGenModelBoard::calculateSolvedCellsCount();
}

// Adjusts the counts by the difference instead of recounting the board. For a change from 1 to 2
// at an island numbered 2 with count 1: it is not filled beforehand, the count goes 1, 0, 2, and
// the island then joins the filled ones.
void ZTKelModelBoard::setCellCurrentObject(int index, engine::Object* value, bool recordHistory, ZTGenObjectXml* attachment)
{
    auto* old = dynamic_cast<engine::Integer*>(getCellCurrentObject(index));
    auto* next = dynamic_cast<engine::Integer*>(value);
    // A pair holds 0, 1 or 2 bridges; any other number (from a stored queue, say) is no change.
    if (!old || !next || index < 0 || index >= bridgesCount() || next->value() < 0 || next->value() > 2 ||
        ZTGenModelUtils::isObjectsEqual(old, next))
        return;
    // Holds the old value while the base setter replaces it, since it is still needed for the
    // event at the end.
    engine::RefPtr<engine::Integer> keep(old);
    const int start = bridgesMap->getBridgeStart(index), end = bridgesMap->getBridgeEnd(index);
    // Both ends leave the filled count before their sums change and rejoin afterwards if their
    // number is met. Testing only afterwards would count an island twice if it was filled before
    // and still is.
    for (int island : {start, end})
        if (isIslandFilled(island))
            --filledIslandsCount;
    {
        // Listeners must not see the board between two steps, with a new value but old counts. The
        // one event goes out after this scope ends.
        EventSuppression quiet(*this);
        // The values differ, so an old value of 0 means the bridge is being built, and a new value
        // of 0 further down means it is being removed. A change between 1 and 2 leaves the
        // crossings as they are.
        if (old->value() == 0)
            addCrossingsToBridge(+1, index);
        addValueToBridgeIslands(-old->value(), index);
        ZTGenModelBoard::setCellCurrentObject(index, value, recordHistory, attachment);
        if (next->value() == 0)
            addCrossingsToBridge(-1, index);
        addValueToBridgeIslands(next->value(), index);
        for (int island : {start, end})
            if (isIslandFilled(island))
                ++filledIslandsCount;
    }
    dispatchEvent(NOTIFY_CELL_CHANGED, index, old, value);
}

void ZTKelModelBoard::actualUndo(ZTGenModelCellHistoryNode* node)
{
    // Undo puts back the node's from-value and redo its to-value, so each tests the value it is
    // about to write.
    if (isClearOfCrossings(node->getCellIndex(), node->getFromValue()))
        ZTGenModelBoard::actualUndo(node);
}

void ZTKelModelBoard::actualRedo(ZTGenModelCellHistoryNode* node)
{
    if (isClearOfCrossings(node->getCellIndex(), node->getToValue()))
        ZTGenModelBoard::actualRedo(node);
}

bool ZTKelModelBoard::isClearOfCrossings(int bridge, const engine::Object* value) const
{
    auto* next = dynamic_cast<const engine::Integer*>(value);
    // Removing a bridge cannot create a crossing, so 0 passes at once. A value that is no integer
    // passes as well, as setCellCurrentObject makes no change for it.
    return !next || next->value() <= 0 || countAt(crossingCounts, bridge, 0) == 0;
}

int ZTKelModelBoard::getErrorsInPuzzle() const
{
    int errors = 0;
    // Too few bridges are no error, as the player may still add one: 1 built where the solution
    // has 2 does not count, 2 built where it has 1 does.
    for (int bridge = 0; bridge < bridgesCount(); ++bridge)
        if (bridgeCurrent(bridge) > bridgeSolution(bridge))
            ++errors;
    return errors;
}

void ZTKelModelBoard::clear()
{
    resetBoard(false);
}

void ZTKelModelBoard::solve()
{
    resetBoard(true);
}

void ZTKelModelBoard::resetBoard(bool solved)
{
    {
        // The counts are rebuilt from the values afterwards, so they come out right however the
        // base call changes the cells. The event waits until the scope has ended and the counts
        // agree again.
        EventSuppression quiet(*this);
        if (solved)
            ZTGenModelBoard::solve();
        else
            ZTGenModelBoard::clear();
        calculateIslandsCurrentCount();
        calculateCrossingsCurrentCount();
        // Counted rather than assumed, so that an island whose number no solution reaches stays unfilled.
        filledIslandsCount = countFilledIslands();
    }
    dispatchEvent(solved ? NOTIFY_SOLVED : NOTIFY_CLEARED);
}

void ZTKelModelBoard::update(ZTGenFormatSave* newSave)
{
    ZTGenModelBoard::update(newSave);
    auto* bridgesSave = dynamic_cast<ZTKelFormatSave*>(newSave);
    if (!bridgesSave)
        return;
    // Appends start, end and count, the order in which loadSavedBridges reads them. Bridges at 0
    // are left out because loading starts from 0. The list is not emptied first, so the save
    // should come with an empty one.
    for (int bridge = 0; bridge < bridgesCount(); ++bridge) {
        int value = bridgeCurrent(bridge);
        if (value <= 0)
            continue;
        // The model's shared small integers: the list is written out and dropped, never changed.
        bridgesSave->getSolution()->addObject(ZTGenModelUtils::integerObject(bridgesMap->getBridgeStart(bridge)));
        bridgesSave->getSolution()->addObject(ZTGenModelUtils::integerObject(bridgesMap->getBridgeEnd(bridge)));
        bridgesSave->getSolution()->addObject(ZTGenModelUtils::integerObject(value));
    }
}

int ZTKelModelBoard::islandSolution(int island) const
{
    return countAt(islandNumbers, island, nullValue());
}

int ZTKelModelBoard::islandCurrent(int island) const
{
    if (island < 0 || island >= getCellsCount())
        return nullValue();
    return countAt(islandCounts, island, nullValue());
}

bool ZTKelModelBoard::isIslandFilled(int island) const
{
    // The match is exact: an island numbered 3 with 4 bridge ends is not filled.
    return island >= 0 && island < getCellsCount() && islandCurrent(island) == islandSolution(island);
}

bool ZTKelModelBoard::isIslandSolved(int island) const
{
    if (!isIslandFilled(island))
        return false;
    // A right sum can still be spread wrongly: an island numbered 2 with 1 + 1 is filled, but not
    // solved if the solution has 2 + 0.
    for (int bridge : bridgesMap->islandBridgesOf(island))
        if (!isBridgeSolved(bridge))
            return false;
    return true;
}

ZTGenModelIntSet* ZTKelModelBoard::getBridgedIslandsForIsland(int island) const
{
    ZTGenModelIntSet* result = ZTGenModelIntSet::create();
    // Membership is a flag per island, so the walk of a large group does not search the growing
    // set at every bridge end; a number outside the islands is looked up in the set itself.
    std::vector<char> seen(static_cast<size_t>(getCellsCount()), 0);
    auto isSeen = [&](int k) { return k >= 0 && k < getCellsCount() ? seen[k] != 0 : result->containsValue(k); };
    // The vector is a queue read by index while it grows. The current island is copied out first,
    // so a reallocation on push_back does no harm.
    std::vector<int> queue{island};
    for (size_t next = 0; next < queue.size(); ++next) {
        int current = queue[next];
        // An island can be queued twice before its turn: with bridges 0-1, 0-2, 1-3 and 2-3, both
        // 1 and 2 queue island 3, and the second entry is dropped here.
        if (isSeen(current))
            continue;
        result->addValue(current);
        if (current >= 0 && current < getCellsCount())
            seen[current] = 1;
        for (int bridge : bridgesMap->islandBridgesOf(current)) {
            if (bridgeCurrent(bridge) <= 0)
                continue;
            // One of the two ends is the current island itself; it is marked already, so only the
            // far end can be queued.
            for (int end : {bridgesMap->getBridgeStart(bridge), bridgesMap->getBridgeEnd(bridge)})
                if (!isSeen(end))
                    queue.push_back(end);
        }
    }
    return result;
}

bool ZTKelModelBoard::isBridgeSolved(int bridge) const
{
    return bridge >= 0 && bridge < bridgesCount() && getIsCellSolved(bridge);
}

bool ZTKelModelBoard::canBridge(int bridge) const
{
    if (bridge < 0 || bridge >= bridgesCount())
        return false;
    if (countAt(crossingCounts, bridge, 0) > 0)
        return false;
    // If an island numbered 2 is filled by one double bridge, that bridge may still be changed,
    // but an empty candidate beside it may not be built.
    if (isIslandFilled(bridgesMap->getBridgeStart(bridge)) || isIslandFilled(bridgesMap->getBridgeEnd(bridge)))
        return bridgeCurrent(bridge) != 0;
    return true;
}

void ZTKelModelBoard::setBridgeCurrent(int bridge, int value)
{
    // Records the change in the history and carries no attachment. canBridge is not asked here, so
    // a caller that follows the move rule asks it first.
    setCellCurrent(bridge, value, true, nullptr);
}

void ZTKelModelBoard::setBridgeCurrent(int bridge, int value, bool recordHistory, ZTGenObjectXml* attachment)
{
    setCellCurrent(bridge, value, recordHistory, attachment);
}
