// ZTGenModelBoard: grid and value bookkeeping, events, groups and the undo walk. Reads the open
// puzzle (ZTGenPuzzle) for the header and play time when it fills a save.
#include "generic/model/ZTGenModelBoard.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>

#include "engine/base/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "generic/format/ZTGenFormatData.h"
#include "generic/format/ZTGenFormatSave.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelPosition.h"
#include "generic/model/ZTGenModelUpdateNotification.h"
#include "generic/model/ZTGenModelUtils.h"
#include "generic/puzzle/ZTGenPuzzle.h"

using engine::Array;
using engine::Integer;
using engine::Object;

namespace {

// Holds the playing state of a puzzle and turns each value change into updated counters, a history
// node and a notification. Changes run through setCellCurrentObject, also when undo and redo
// replay them; clear and solve instead replace the whole value array and recount. The solved and
// filled counters are kept step by step, so code that swaps the arrays must call
// calculateSolvedCellsCount afterwards. Groups are marker nodes in the history, with groupDepth
// counting the open ones. init has to come first, then the grid and the value cells.
const int maxGridNumber = ZTGenModelBoard::maxGridNumber;

bool isGridNumber(int number)
{
    return number >= 0 && number < maxGridNumber;
}

Object* arrayEntry(const Array* array, int index)
{
    // Stops a missing array and a negative index here, so callers can pass on nullIndex() or an
    // unset selection and simply get nothing back.
    return array && index >= 0 ? ZTGenModelUtils::safeArrayObjectAtIndex(array, index) : nullptr;
}

bool isMarker(const ZTGenModelHistoryNode* node, const char* type)
{
    return node && node->hasDataType(type);
}

// The current UTC time as "%FT%TZ"; empty when it cannot be formatted.
std::string utcTimeStamp()
{
    // Rounds down before the cast, which alone would cut towards zero: -0.5 becomes -1, not 0.
    time_t seconds = static_cast<time_t>(std::floor(engine::Clock::now()));
    struct tm parts {};
    char text[100];
    // strftime gives 0 when the text does not fit and leaves the buffer undefined, so the buffer
    // must not be read then.
    if (!gmtime_r(&seconds, &parts) || std::strftime(text, sizeof text, "%FT%TZ", &parts) == 0)
        return std::string();
    return text;
}

}  // namespace

ZTGenModelBoard::ZTGenModelBoard()
    : solvedCellsCount(0),
      filledCellsCount(0),
      eventsSuppressed(false),
      groupDepth(0),
      isInUndoUpdate(false),
      isInRedoUpdate(false),
      selectedRow(-1),
      selectedCol(-1)
{
}

ZTGenModelBoard::~ZTGenModelBoard() = default;

bool ZTGenModelBoard::getIsInUndoUpdate() const
{
    return isInUndoUpdate;
}

bool ZTGenModelBoard::getIsInRedoUpdate() const
{
    return isInRedoUpdate;
}

int ZTGenModelBoard::getRowsCount() const
{
    return cellIndexGrid ? cellIndexGrid->count() : 0;
}

int ZTGenModelBoard::getColsCount() const
{
    auto* row = dynamic_cast<Array*>(arrayEntry(cellIndexGrid, 0));
    return row ? row->count() : 0;
}

int ZTGenModelBoard::getCellsCount() const
{
    return getValueCellsCount();
}

bool ZTGenModelBoard::getIsSolved() const
{
    // Compares the running counter only and looks at no cell; a board without value cells gives 0
    // == 0 and counts as solved.
    return solvedCellsCount == getValueCellsCount();
}

bool ZTGenModelBoard::getIsCleared() const
{
    // Stricter than getIsEmpty: after the player erases the last entry the board is empty, yet its
    // history still holds steps, so it is not cleared. A board without a history never is.
    return filledCellsCount == 0 && history && history->getLength() == 0;
}

bool ZTGenModelBoard::getIsFilled() const
{
    return filledCellsCount == getValueCellsCount();
}

bool ZTGenModelBoard::getIsEmpty() const
{
    return filledCellsCount == 0;
}

int ZTGenModelBoard::nullValue() const
{
    return INT_MIN;
}

int ZTGenModelBoard::emptyValue() const
{
    return -1;
}

int ZTGenModelBoard::nullIndex() const
{
    return INT_MIN;
}

bool ZTGenModelBoard::init(ZTGenFormatData* puzzleData, ZTGenFormatSave* puzzleSave)
{
    data = puzzleData;
    save = puzzleSave;
    // The grid grows with setCellIndex; no room is reserved from the file's declared height,
    // which nothing has checked against the rows the file holds.
    cellIndexGrid = Array::create();
    solutionValues = Array::create();
    currentValues = Array::create();
    clearedValues = Array::create();
    cellRows = Array::create();
    cellCols = Array::create();
    solvedCellsCount = 0;
    filledCellsCount = 0;
    groupDepth = 0;
    eventsSuppressed = false;
    history = ZTGenModelHistory::create();
    return true;
}

void ZTGenModelBoard::initValueCells(Array* solution, Array* cleared, Array* current)
{
    // A missing array becomes an empty one, so later code finds an array in each place. The
    // counters are not touched here; they match the new arrays only after
    // calculateSolvedCellsCount.
    solutionValues = solution ? solution : Array::create();
    clearedValues = cleared ? cleared : Array::create();
    currentValues = current ? current : Array::create();
}

void ZTGenModelBoard::update(ZTGenFormatSave* newSave)
{
    if (!newSave)
        return;
    // A plain pointer, kept alive only by the save member; that is why save is reassigned at the
    // very end, after the last read through oldSave.
    ZTGenFormatSave* oldSave = save;
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    ZTGenFormatHeader* header = puzzle ? puzzle->getHeader() : nullptr;
    ZTGenFormatCode* code = header ? header->getCode() : nullptr;
    engine::String* family = oldSave ? oldSave->getFamilyRef() : nullptr;
    engine::String* variant = oldSave ? oldSave->getVariantRef() : nullptr;
    engine::String* serial = oldSave ? oldSave->getSerial() : nullptr;
    // The old save's own reference wins, then the puzzle's header; with neither, the field is set
    // to none.
    newSave->setFamilyRef(family ? family : code ? code->getFamily() : nullptr);
    newSave->setVariantRef(variant ? variant : code ? code->getVariant() : nullptr);
    newSave->setSerial(serial ? serial : header ? header->getSerialNumber() : nullptr);
    newSave->setMemberRef(oldSave ? oldSave->getMemberRef() : nullptr);
    newSave->setSolved(getIsSolved());
    engine::String* now = engine::String::create(utcTimeStamp());
    newSave->setLastSave(now);
    // An old save with a total of 0 does not count as a first save: the time is then now. With a
    // total of 120 the old first time is kept.
    newSave->setFirstSave(oldSave && oldSave->getTotal() != 0 ? oldSave->getFirstSave() : now);
    long long playTime = puzzle ? static_cast<long long>(puzzle->getPlayTime()) : 0;
    // Clamped in the wider type before the cast, so a play time of 3000000000 is stored as
    // 2147483647 and does not wrap to a negative number.
    newSave->setTotal(static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, playTime))));
    save = newSave;
}

bool ZTGenModelBoard::hasExtraUserChange() const
{
    return false;
}

void ZTGenModelBoard::updateExtraUserChange() {}

void ZTGenModelBoard::clear()
{
    // Works on a new array, because later moves write into currentValues and must not alter the
    // cleared values that the next restart needs.
    currentValues = Array::createWithArray(clearedValues);
    calculateSolvedCellsCount();
    // The group markers vanish with the history, so an open group must not be remembered either.
    // The event comes last, so that listeners see the finished state.
    groupDepth = 0;
    if (history)
        history->reset();
    dispatchEvent(NOTIFY_CLEARED);
}

// Replaces all values in one go, without NOTIFY_CELL_CHANGED for the single cells. The recount
// names the base class explicitly, so an override of calculateSolvedCellsCount in a product board
// is not run here, unlike in clear.
void ZTGenModelBoard::solve()
{
    currentValues = Array::createWithArray(solutionValues);
    // Counted, not assumed: a solution value may be the empty value (a pair without bridges).
    ZTGenModelBoard::calculateSolvedCellsCount();
    groupDepth = 0;
    if (history)
        history->reset();
    dispatchEvent(NOTIFY_SOLVED);
}

Object* ZTGenModelBoard::getCellSolutionObject(int index) const
{
    return arrayEntry(solutionValues, index);
}

Object* ZTGenModelBoard::getCellCurrentObject(int index) const
{
    return arrayEntry(currentValues, index);
}

void ZTGenModelBoard::setCellCurrentObject(int index, Object* value, bool recordHistory, ZTGenObjectXml* attachment)
{
    if (!value || index < 0 || index >= getValueCellsCount() || !currentValues)
        return;
    // Holds a reference of its own, since the array gives up the old value below while the event
    // at the end still carries it.
    engine::RefPtr<Object> old = getCellCurrentObject(index);
    // An equal value stops here, so it adds no undo step and posts no event.
    if (ZTGenModelUtils::isObjectsEqual(old, value))
        return;
    if (recordHistory && history)
        history->add(ZTGenModelCellHistoryNode::create(index, old, value, attachment));
    // First takes the cell's old share out of both counters, then adds the new one after the
    // store. With solution 5, going from 5 to 3 lowers solvedCellsCount by 1 and leaves
    // filledCellsCount as it was (-1, +1). Both checks read the current value, so the store must
    // stay between the two halves.
    if (getIsCellSolved(index))
        solvedCellsCount -= 1;
    if (getIsCellFilled(index))
        filledCellsCount -= 1;
    ZTGenModelUtils::safeArrayInsertObject(currentValues, value, index);
    if (getIsCellSolved(index))
        solvedCellsCount += 1;
    if (getIsCellFilled(index))
        filledCellsCount += 1;
    // Runs before the event, so when this change solves the board, listeners already find the
    // history empty. The node added above goes with it: the solving move cannot be undone.
    updatePuzzleSolved();
    dispatchEvent(NOTIFY_CELL_CHANGED, index, old, value);
}

bool ZTGenModelBoard::getIsCellSolved(int index) const
{
    // Compares through intValue, so two objects that are not integers both read as nullValue() and
    // come out equal. A board with other value objects needs its own override.
    return getCellCurrent(index) == getCellSolution(index);
}

bool ZTGenModelBoard::getIsCellFilled(int index) const
{
    int value = getCellCurrent(index);
    // Any other number counts as an entry, 0 included.
    return value != nullValue() && value != emptyValue();
}

int ZTGenModelBoard::getErrorsInPuzzle() const
{
    return getErrorCells()->count();
}

int ZTGenModelBoard::getNextMoveHintCategory() const
{
    return -1;
}

void ZTGenModelBoard::actualUndo(ZTGenModelCellHistoryNode* node)
{
    // Not recorded, because the history has already stepped back over this node; recording would
    // add the undo as a fresh step.
    setCellCurrentObject(node->getCellIndex(), node->getFromValue(), false, node->getData());
}

void ZTGenModelBoard::actualRedo(ZTGenModelCellHistoryNode* node)
{
    setCellCurrentObject(node->getCellIndex(), node->getToValue(), false, node->getData());
}

void ZTGenModelBoard::calculateSolvedCellsCount()
{
    // Counts from scratch through the virtual checks, so an override of what solved or filled
    // means is respected here too.
    solvedCellsCount = 0;
    filledCellsCount = 0;
    for (int i = 0; i < getValueCellsCount(); ++i) {
        if (getIsCellSolved(i))
            solvedCellsCount += 1;
        if (getIsCellFilled(i))
            filledCellsCount += 1;
    }
}

void ZTGenModelBoard::updatePuzzleSolved()
{
    if (getIsSolved() && history)
        history->reset();
}

bool ZTGenModelBoard::hasSave() const
{
    return save && (save->getTotal() > 0 || save->getSolved());
}

void ZTGenModelBoard::setCellIndex(int index, int row, int col)
{
    // The index has no lower limit here: a negative one is stored in the grid to mark a place
    // without a cell.
    if (!cellIndexGrid || !isGridNumber(row) || !isGridNumber(col) || index >= maxGridNumber)
        return;
    auto* cells = dynamic_cast<Array*>(arrayEntry(cellIndexGrid, row));
    // Creates the row on first use, so cells may arrive in any row order.
    if (!cells) {
        cells = Array::create();
        ZTGenModelUtils::safeArrayInsertObject(cellIndexGrid, cells, row);
    }
    ZTGenModelUtils::safeArrayInsertObject(cells, ZTGenModelUtils::integerObject(index), col);
    // Keeps both directions in step: setCellIndex(7, 2, 3) puts 7 at row 2, column 3 of the grid,
    // then 2 at cellRows[7] and 3 at cellCols[7]. A negative index has no slot in the reverse
    // arrays.
    if (index >= 0) {
        ZTGenModelUtils::safeArrayInsertObject(cellRows, ZTGenModelUtils::integerObject(row), index);
        ZTGenModelUtils::safeArrayInsertObject(cellCols, ZTGenModelUtils::integerObject(col), index);
    }
}

int ZTGenModelBoard::getCellIndex(int row, int col) const
{
    auto* cells = dynamic_cast<Array*>(arrayEntry(cellIndexGrid, row));
    auto* index = cells ? dynamic_cast<Integer*>(arrayEntry(cells, col)) : nullptr;
    return index ? index->value() : nullIndex();
}

int ZTGenModelBoard::getCellIndex(const ZTGenModelPosition* position) const
{
    return position ? getCellIndex(position->getRow(), position->getCol()) : nullIndex();
}

ZTGenModelPosition* ZTGenModelBoard::getCellPosition(int index) const
{
    int row = 0, col = 0;
    if (!findCellPlace(index, row, col))
        return ZTGenModelPosition::nullPosition();
    return ZTGenModelPosition::create(row, col);
}

bool ZTGenModelBoard::findCellPlace(int index, int& row, int& col) const
{
    auto* rowNumber = dynamic_cast<Integer*>(arrayEntry(cellRows, index));
    auto* colNumber = dynamic_cast<Integer*>(arrayEntry(cellCols, index));
    // Both halves must be present before the outputs are written, so a failed lookup leaves the
    // caller's row and col unchanged.
    if (!rowNumber || !colNumber)
        return false;
    row = rowNumber->value();
    col = colNumber->value();
    return true;
}

int ZTGenModelBoard::getCellIndexOffset(int dRow, int dCol, int index) const
{
    int row = 0, col = 0;
    if (!findCellPlace(index, row, col))
        return nullIndex();
    // Added in the wider type, because an extreme offset could overflow int; the range check then
    // makes the casts back lossless.
    long long toRow = static_cast<long long>(row) + dRow;
    long long toCol = static_cast<long long>(col) + dCol;
    if (toRow < 0 || toRow >= maxGridNumber || toCol < 0 || toCol >= maxGridNumber)
        return nullIndex();
    return getCellIndex(static_cast<int>(toRow), static_cast<int>(toCol));
}

Array* ZTGenModelBoard::getCellsAroundCell(int index, bool orthogonal, bool diagonal, bool includeSelf) const
{
    // Pairs of row and column steps. Their order fixes the order of the result, so a caller can
    // tell a neighbour's direction from its position.
    static const int orthogonalOffsets[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    static const int diagonalOffsets[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    Array* around = Array::create();
    if (index < 0 || index >= getCellsCount())
        return around;
    if (includeSelf)
        around->addObject(Integer::create(index));
    auto addOffsets = [&](const int (&offsets)[4][2]) {
        // Adds four entries whatever the grid holds, so positions never shift: for the cell at (0,
        // 0) the third and fourth orthogonal entries, up and left, are nullIndex().
        for (auto& offset : offsets)
            around->addObject(Integer::create(getCellIndexOffset(offset[0], offset[1], index)));
    };
    if (orthogonal)
        addOffsets(orthogonalOffsets);
    if (diagonal)
        addOffsets(diagonalOffsets);
    return around;
}

int ZTGenModelBoard::getCellSolution(int index) const
{
    return intValue(getCellSolutionObject(index));
}

int ZTGenModelBoard::getCellCurrent(int index) const
{
    return intValue(getCellCurrentObject(index));
}

void ZTGenModelBoard::setCellCurrent(int index, int value, bool recordHistory, ZTGenObjectXml* attachment)
{
    setCellCurrentObject(index, ZTGenModelUtils::integerObject(value), recordHistory, attachment);
}

bool ZTGenModelBoard::getIsInGroupUpdate() const
{
    return groupDepth > 0;
}

bool ZTGenModelBoard::hasUndo() const
{
    return history && history->hasUndo();
}

bool ZTGenModelBoard::hasRedo() const
{
    return history && history->hasRedo();
}

Array* ZTGenModelBoard::getErrorCells() const
{
    Array* errors = Array::create();
    for (int i = 0; i < getCellsCount(); ++i) {
        // An unfilled cell is no error, though it may differ from its solution: current -1 against
        // solution 4 is skipped, current 3 is listed.
        if (getIsCellFilled(i) && getCellCurrent(i) != getCellSolution(i))
            errors->addObject(Integer::create(i));
    }
    return errors;
}

void ZTGenModelBoard::setSelectedCell(int row, int col)
{
    if (row == selectedRow && col == selectedCol)
        return;
    // Stored before the event, whose cell index is looked up from these fields. A place outside
    // the grid is accepted, and the event then carries nullIndex(). The two -1 objects stand where
    // a value change would have its old and new value.
    selectedRow = row;
    selectedCol = col;
    dispatchEvent(NOTIFY_SELECTED_CHANGED, getSelectedCellIndex(), Integer::create(-1), Integer::create(-1));
}

void ZTGenModelBoard::setSelectedCell(const ZTGenModelPosition* position)
{
    if (position)
        setSelectedCell(position->getRow(), position->getCol());
}

int ZTGenModelBoard::getSelectedCellIndex() const
{
    return getCellIndex(selectedRow, selectedCol);
}

ZTGenModelPosition* ZTGenModelBoard::getSelectedCell() const
{
    // Without a selection, (-1, -1) gives nullIndex(), which has no reverse entry, so the result
    // is the shared null position.
    return getCellPosition(getSelectedCellIndex());
}

void ZTGenModelBoard::openHistoryGroup()
{
    if (history && history->hasUndo() && isMarker(history->peek(), HISTORY_GROUP_END)) {
        // Steps back over the end marker and drops it, so that new changes join the earlier group.
        // From start, a, b, end remains start, a, b; after adding c and closing, one undo takes
        // back c, b and a together.
        history->undo();
        history->trim();
        groupDepth += 1;
        return;
    }
    startHistoryGroup();
}

void ZTGenModelBoard::startHistoryGroup()
{
    if (!history)
        return;
    history->add(ZTGenModelHistoryNode::create(HISTORY_GROUP_START));
    groupDepth += 1;
    // Only the outermost group is announced; a nested one just raises the depth.
    if (groupDepth == 1)
        dispatchEvent(NOTIFY_GROUP_START);
}

void ZTGenModelBoard::endHistoryGroup()
{
    if (history && history->hasUndo()) {
        // Without an open group there is nothing to close: a stray end marker would make the
        // next undo swallow every earlier step.
        if (groupDepth > 0) {
            // The start marker is still the last node, so the group holds nothing. It is taken out
            // again instead of being closed, which spares the player an undo step that changes
            // nothing.
            if (isMarker(history->peek(), HISTORY_GROUP_START)) {
                history->undo();
                history->trim();
            } else {
                history->add(ZTGenModelHistoryNode::create(HISTORY_GROUP_END));
            }
            groupDepth -= 1;
        }
        // Closing a nested group, say from depth 2 to 1, posts nothing.
        if (groupDepth == 0)
            dispatchEvent(NOTIFY_GROUP_END);
    } else if (groupDepth > 0) {
        // The history was emptied while the group was open, as happens when a change solves the
        // board. No start marker is left to match, so the whole depth is dropped at once.
        groupDepth = 0;
    }
    updatePuzzleSolved();
}

void ZTGenModelBoard::undo(bool trim)
{
    if (!history)
        return;
    // The whole step is collected before any of it is applied, because applying a change can solve
    // the board and reset the history in the middle of the walk.
    engine::RefPtr<Array> changes = Array::create();
    bool grouped = collectStep(changes, true);
    // Trimmed before the changes are applied, so listeners to the undo events already find no redo
    // for this step.
    if (trim)
        history->trim();
    applyStep(changes, grouped, true);
}

void ZTGenModelBoard::redo()
{
    if (!history)
        return;
    engine::RefPtr<Array> changes = Array::create();
    applyStep(changes, collectStep(changes, false), false);
}

// The walk steps over nodes until the depth of group markers returns to 0: a single change alone,
// a closed group from its first marker to the matching one, nested groups inside. A marker that
// would take the depth below 0 belongs to no group of this walk. Walking back, when a group is
// open, it is that group's start: the walk steps forward over it again and stops, so undo never
// leaves an open group. Otherwise it is a stray marker of a stored queue and is passed over.
bool ZTGenModelBoard::collectStep(Array* changes, bool isUndo)
{
    // Walking back, a group is met from its end, so the two markers swap roles.
    const char* entering = isUndo ? HISTORY_GROUP_END : HISTORY_GROUP_START;
    const char* leaving = isUndo ? HISTORY_GROUP_START : HISTORY_GROUP_END;
    // For start, a, b, end, an undo reads end (depth 1), collects b and a, then reads start (depth
    // 0) and stops.
    int depth = 0;
    bool grouped = false;
    while (isUndo ? history->hasUndo() : history->hasRedo()) {
        ZTGenModelHistoryNode* node = isUndo ? history->undo() : history->redo();
        if (node->hasDataType(leaving)) {
            if (depth == 0) {
                if (isUndo && groupDepth > 0) {
                    history->redo();
                    break;
                }
                // Skips the depth check at the bottom of the loop, which would otherwise end the
                // walk on the stray marker with nothing collected.
                continue;
            }
            depth -= 1;
        } else if (node->hasDataType(entering)) {
            depth += 1;
            grouped = true;
        } else if (auto* change = dynamic_cast<ZTGenModelCellHistoryNode*>(node)) {
            // Collected in walking order, newest first for undo. This matters when a group changes
            // one cell twice: after 1 to 2 and 2 to 3, undo must set 2 and then 1.
            changes->addObject(change);
        }
        if (depth == 0)
            break;
    }
    return grouped;
}

void ZTGenModelBoard::applyStep(Array* changes, bool grouped, bool isUndo)
{
    // Nothing to undo, or a group without value changes: no events are posted.
    if (changes->count() == 0)
        return;
    // Refers to the flag of the running direction, so listeners can tell a replayed change from a
    // player's move.
    bool& inUpdate = isUndo ? isInUndoUpdate : isInRedoUpdate;
    inUpdate = true;
    dispatchEvent(isUndo ? NOTIFY_UNDO_START : NOTIFY_REDO_START);
    if (grouped) {
        // Raised for the replay, so getIsInGroupUpdate() answers true while the group's changes
        // arrive, just as when they were first made.
        groupDepth += 1;
        dispatchEvent(NOTIFY_GROUP_START);
    }
    for (Object* object : *changes) {
        auto* change = static_cast<ZTGenModelCellHistoryNode*>(object);
        if (isUndo)
            actualUndo(change);
        else
            actualRedo(change);
    }
    if (grouped) {
        groupDepth -= 1;
        dispatchEvent(NOTIFY_GROUP_END);
    }
    // Cleared before the end event: its listeners read false again, while those of the start event
    // read true.
    inUpdate = false;
    dispatchEvent(isUndo ? NOTIFY_UNDO_END : NOTIFY_REDO_END);
    updatePuzzleSolved();
}

void ZTGenModelBoard::dispatchEvent(const char* name)
{
    dispatchEvent(name, -1, nullptr, nullptr);
}

void ZTGenModelBoard::dispatchEvent(const char* name, int cellIndex, Object* oldValue, Object* newValue)
{
    if (eventsSuppressed)
        return;
    auto* notification =
        ZTGenModelUpdateNotification::create(name, this, cellIndex, oldValue, newValue);
    engine::NotificationCenter::shared().postNotification(name, notification);
}

int ZTGenModelBoard::getValueCellsCount() const
{
    return solutionValues ? solutionValues->count() : 0;
}

int ZTGenModelBoard::intValue(const Object* value) const
{
    // The cast also gives null for a missing object, so an index out of range and an object of
    // another type both end as nullValue().
    auto* integer = dynamic_cast<const Integer*>(value);
    return integer ? integer->value() : nullValue();
}
