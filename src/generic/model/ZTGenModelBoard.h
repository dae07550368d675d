// ZTGenModelBoard: the genre-independent board of the open puzzle: the grid of cell indices, the
// value cells with current, solution and cleared values, selection, events and grouped undo and
// redo over ZTGenModelHistory. A product board fills it and overrides its virtual operations.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "generic/model/ZTGenModelCellHistoryNode.h"
#include "generic/model/ZTGenModelHistory.h"

class ZTGenFormatData;
class ZTGenFormatSave;
class ZTGenObjectXml;
class ZTGenModelPosition;

// Two index spaces meet here. Grid operations (rows, columns, cell indices, positions,
// selection, getCellsCount) work on the indices stored in the grid; value operations work on
// the value cells, numbered 0 to the number of solution values minus 1. The base gives both the
// same meaning; a product board may not (the bridges board stores islands in the grid and keeps
// bridges as value cells).
class ZTGenModelBoard : public engine::Object {
public:
    ZTGenModelBoard();
    ~ZTGenModelBoard() override;
    using engine::Object::update;

    virtual bool getIsInUndoUpdate() const;
    virtual bool getIsInRedoUpdate() const;
    virtual int getRowsCount() const;
    // The length of row 0; 0 without rows.
    virtual int getColsCount() const;
    // Grid space; the base counts value cells.
    virtual int getCellsCount() const;
    virtual bool getIsSolved() const;
    // Nothing filled and nothing in the history.
    virtual bool getIsCleared() const;
    virtual bool getIsFilled() const;
    virtual bool getIsEmpty() const;
    // -2147483648: a missing value or an index out of range.
    virtual int nullValue() const;
    // The value of a cell without an entry: -1.
    virtual int emptyValue() const;
    // -2147483648: a place outside the grid or an index without a reverse entry.
    virtual int nullIndex() const;
    // Retains both documents, empties the board and loads the open puzzle's history; true.
    virtual bool init(ZTGenFormatData* data, ZTGenFormatSave* save);
    // Fills newSave from the board and the open puzzle and makes it the board's save.
    virtual void update(ZTGenFormatSave* newSave);
    virtual bool hasExtraUserChange() const;
    virtual void updateExtraUserChange();
    // Every value cell back to its cleared value; history emptied; posts NOTIFY_CLEARED.
    virtual void clear();
    // Every value cell to its solution; history emptied; posts NOTIFY_SOLVED.
    virtual void solve();
    virtual engine::Object* getCellSolutionObject(int index) const;
    virtual engine::Object* getCellCurrentObject(int index) const;
    // The one way a value changes: counts, history, solved check and NOTIFY_CELL_CHANGED.
    // Ignored for an index outside the value cells or the value already held.
    virtual void setCellCurrentObject(int index, engine::Object* value, bool recordHistory, ZTGenObjectXml* data);
    virtual bool getIsCellSolved(int index) const;
    virtual bool getIsCellFilled(int index) const;
    virtual int getErrorsInPuzzle() const;
    // -1: no next-move hints.
    virtual int getNextMoveHintCategory() const;
    virtual void actualUndo(ZTGenModelCellHistoryNode* node);
    virtual void actualRedo(ZTGenModelCellHistoryNode* node);
    virtual void calculateSolvedCellsCount();
    // Empties the history once the board is solved.
    virtual void updatePuzzleSolved();

    // Play time above 0 or solved.
    bool hasSave() const;
    ZTGenFormatData* getData() const { return data; }
    ZTGenFormatSave* getSave() const { return save; }
    ZTGenModelHistory* getHistory() const { return history; }

    // No board has rows, columns or cells beyond this; a larger number comes from a damaged file
    // and would only make the grid and the reverse maps huge. Product data must keep within it.
    static constexpr int maxGridNumber = 1 << 16;
    // Stores the index at (row, col), padding the grid, and for an index >= 0 its reverse entry.
    // Ignored for a negative row or column, and for numbers from maxGridNumber on.
    void setCellIndex(int index, int row, int col);
    // The stored index (negative for a place without a cell), or nullIndex() outside the grid.
    int getCellIndex(int row, int col) const;
    int getCellIndex(const ZTGenModelPosition* position) const;
    // A new position, or the shared null position for an index without a reverse entry.
    ZTGenModelPosition* getCellPosition(int index) const;
    // The same place without making a position; false for a cell without one.
    bool findCellPlace(int index, int& row, int& col) const;
    int getCellIndexOffset(int dRow, int dCol, int index) const;
    // Integer objects: the cell itself, then orthogonal (down, right, up, left), then diagonal
    // neighbours, unfiltered (nullIndex() outside the grid).
    engine::Array* getCellsAroundCell(int index, bool orthogonal, bool diagonal, bool includeSelf) const;

    int getCellSolution(int index) const;
    int getCellCurrent(int index) const;
    void setCellCurrent(int index, int value, bool recordHistory, ZTGenObjectXml* data);

    bool getIsInGroupUpdate() const;
    bool hasUndo() const;
    bool hasRedo() const;
    // One integer object per filled value cell that differs from its solution.
    engine::Array* getErrorCells() const;

    // Posts NOTIFY_SELECTED_CHANGED when the selection moves.
    void setSelectedCell(int row, int col);
    void setSelectedCell(const ZTGenModelPosition* position);
    int getSelectedCellIndex() const;
    ZTGenModelPosition* getSelectedCell() const;

    // Reopens the last closed group when it is the last applied step, else starts a group.
    void openHistoryGroup();
    void startHistoryGroup();
    void endHistoryGroup();
    // Undoes one step (a change or a closed group); with trim, the undone nodes are dropped.
    void undo(bool trim);
    void redo();

    // Posts a ZTGenModelUpdateNotification under the name unless events are suppressed.
    void dispatchEvent(const char* name);
    void dispatchEvent(const char* name, int cellIndex, engine::Object* oldValue, engine::Object* newValue);

protected:
    // Keeps the board's events from posting while it lives, then restores the earlier state, so
    // that a suppression inside another does not turn events back on too early.
    class EventSuppression {
    public:
        explicit EventSuppression(ZTGenModelBoard& owner) : board(owner), wasSuppressed(owner.eventsSuppressed)
        {
            owner.eventsSuppressed = true;
        }
        ~EventSuppression() { board.eventsSuppressed = wasSuppressed; }
        EventSuppression(const EventSuppression&) = delete;
        EventSuppression& operator=(const EventSuppression&) = delete;

    private:
        ZTGenModelBoard& board;
        bool wasSuppressed;
    };

    // Installs the value cells a product board has read in its init, after this class's: one
    // solution, cleared and current value object per cell in each array, in cell order.
    void initValueCells(engine::Array* solution, engine::Array* cleared, engine::Array* current);
    // For a board its product left without cells (data rejected, unread or of another kind): it
    // keeps no history, so that no undo or restart can rewrite the stored queue.
    void dropHistory() { history = nullptr; }

    engine::RefPtr<ZTGenFormatData> data;
    engine::RefPtr<ZTGenFormatSave> save;
    int solvedCellsCount;
    int filledCellsCount;
    bool eventsSuppressed;
    engine::RefPtr<ZTGenModelHistory> history;
    int groupDepth;
    engine::RefPtr<engine::Array> solutionValues;
    engine::RefPtr<engine::Array> currentValues;
    engine::RefPtr<engine::Array> clearedValues;
    // Rows of integer objects; a negative entry marks a place without a cell.
    engine::RefPtr<engine::Array> cellIndexGrid;
    engine::RefPtr<engine::Array> cellRows;
    engine::RefPtr<engine::Array> cellCols;
    bool isInUndoUpdate;
    bool isInRedoUpdate;
    int selectedRow;
    int selectedCol;

private:
    // The number of value cells: the length of the solution values.
    int getValueCellsCount() const;
    // The number held by an integer object, else nullValue().
    int intValue(const engine::Object* value) const;
    // Walks the history over one undo or redo step, collecting its value changes in order;
    // true when the step is a group.
    bool collectStep(engine::Array* changes, bool isUndo);
    // Applies collected changes between the start and end events of an undo or redo.
    void applyStep(engine::Array* changes, bool grouped, bool isUndo);
};
