// BoardInvariants: the model's counts recomputed from its bridges, the view's nodes against the
// model, the layer's limits, and the state a close must carry over.
#include "BoardInvariants.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "generic/model/ZTGenModelHistory.h"
#include "generic/model/ZTGenModelPosition.h"
#include "kelvo/ZTKelGuiBoard.h"
#include "kelvo/ZTKelModelBoard.h"

namespace BoardInvariants {

namespace {

// Six significant digits, as the view-state file keeps a float.
bool sameToSixDigits(float a, float b)
{
    // The tolerance is relative above 1 and absolute below it: at 250 the two may differ by
    // 0.0025, at 0.3 by 0.00001. A NaN on either side makes the comparison false, so it never
    // counts as the same.
    return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

// Inside the range of a limit pair that may cross (the board layer then takes the first bound).
bool inside(float value, float low, float high)
{
    // The slack grows with the larger bound, 0.001 at least, so float rounding at big coordinates
    // is not reported. Passing the same bound twice turns the range into an equality test within
    // the slack.
    const float slack = 1e-3f * std::max({1.0f, std::fabs(low), std::fabs(high)});
    return value >= std::min(low, high) - slack && value <= std::max(low, high) + slack;
}

}  // namespace

// Works in three passes: over the bridges to build the expected counts, over the islands to
// compare them and note which are filled, and over the bridges again for crossings and the move
// rule, which needs those notes. Problems are appended, so one list can collect several stages.
void checkModel(ZTKelModelBoard* bridges, const std::string& stage, std::vector<std::string>& problems)
{
    auto fail = [&](const std::string& what) { problems.push_back(stage + ": " + what); };
    ZTGenModelBridgesMap* map = bridges->getBridgesMap();
    ZTGenModelHistory* history = bridges->getHistory();
    // A board of rejected puzzle data keeps no history; it counts as an empty one.
    const int historyLength = history ? history->getLength() : 0;
    const int historyPosition = history ? history->getPosition() : 0;
    const int islands = bridges->getCellsCount();
    const int count = map->getBridgesCount();
    const int checkedBridges = std::min(count, kCheckedLimit);
    const int checkedIslands = std::min(islands, kCheckedLimit);
    // Sized to the checked islands only, so every index into these two must first be compared with
    // checkedIslands.
    std::vector<long long> ends(checkedIslands, 0);
    std::vector<bool> touched(checkedIslands, false);
    int solved = 0, errors = 0, built = 0;
    // Runs over all bridges, past the limit too, because the solved, error and empty comparisons
    // need whole totals.
    for (int bridge = 0; bridge < count; ++bridge) {
        const int value = bridges->bridgeCurrent(bridge);
        const int solution = bridges->bridgeSolution(bridge);
        if (value < 0 || value > 2) {
            fail("bridge " + std::to_string(bridge) + " holds " + std::to_string(value));
            // A bridge with an impossible value adds to no total, so the flag and island
            // comparisons further down may report the same fault again.
            continue;
        }
        // Only too many lines count as an error: 2 lines where the solution has 1 is one, while 1
        // line where it has 2 is merely unfinished.
        solved += value == solution;
        errors += value > solution;
        built += value > 0;
        // Each bridge gives its lines to both ends, so a double bridge adds 2 to each of its two
        // islands.
        for (int island : {map->getBridgeStart(bridge), map->getBridgeEnd(bridge)}) {
            if (island < 0 || island >= islands) {
                fail("bridge " + std::to_string(bridge) + " ends at island " + std::to_string(island));
            } else if (island < checkedIslands) {
                ends[island] += value;
                touched[island] = true;
            }
        }
    }
    // A board without bridges has nothing to solve or fill.
    if (bridges->getIsSolved() != (count > 0 && solved == count))
        fail("solved state differs from the bridges");
    if (bridges->getErrorsInPuzzle() != errors)
        fail("error count " + std::to_string(bridges->getErrorsInPuzzle()) + " for " + std::to_string(errors));
    // Empty looks at the bridges alone, whereas cleared below also wants a history without
    // entries: a board whose moves were all undone is empty but not cleared.
    if (bridges->getIsEmpty() != (built == 0))
        fail("empty state differs from the bridges");
    if (history && bridges->getIsCleared() != (built == 0 && historyLength == 0))
        fail("cleared state differs from the bridges and the history");
    if (historyPosition < 0 || historyPosition > historyLength)
        fail("history position " + std::to_string(historyPosition) + " outside its queue of " +
             std::to_string(historyLength));
    // The position counts the steps now applied. In a queue of 3, position 0 allows redo only, 2
    // allows both and 3 allows undo only.
    if (bridges->hasUndo() != (historyPosition > 0) || bridges->hasRedo() != (historyPosition < historyLength))
        fail("undo or redo availability differs from the history position");

    bool allFilled = true;
    // Asked once an island: the move rule below needs both ends of every bridge.
    std::vector<bool> filledIslands(islands, false);
    // Islands past the limit still have their filled state recorded before the loop skips on,
    // since allFilled and the bridge ends below may refer to any island.
    for (int island = 0; island < islands; ++island) {
        const bool filled = bridges->isIslandFilled(island);
        filledIslands[island] = filled;
        allFilled = allFilled && filled;
        if (island >= checkedIslands)
            continue;
        const int current = bridges->islandCurrent(island);
        // An island without a candidate counts no bridge end; either answer says so.
        if (touched[island] ? current != ends[island] : current != 0 && current != bridges->nullValue())
            fail("island " + std::to_string(island) + " counts " + std::to_string(current) + " bridge ends for " +
                 std::to_string(ends[island]));
        if (filled != (current == bridges->islandSolution(island)))
            fail("island " + std::to_string(island) + " filled state differs from its counts");
    }
    if (bridges->getIsFilled() != (islands > 0 && allFilled))
        fail("filled state differs from the islands");

    // Only the outer loop is limited; the crossing partners may be any bridge of the board.
    for (int bridge = 0; bridge < checkedBridges; ++bridge) {
        bool crossed = false;
        for (int other : map->bridgeCrossingsOf(bridge)) {
            if (other < 0 || other >= count) {
                fail("bridge " + std::to_string(bridge) + " crosses bridge " + std::to_string(other));
                continue;
            }
            crossed = crossed || bridges->bridgeCurrent(other) > 0;
            // Comparing the indexes reports a crossing pair once, from its lower bridge. That is
            // also the one inside the limit when the other lies beyond it.
            if (bridges->bridgeCurrent(bridge) > 0 && bridges->bridgeCurrent(other) > 0 && bridge < other)
                fail("built bridges " + std::to_string(bridge) + " and " + std::to_string(other) + " cross");
        }
        const auto isFilled = [&](int island) {
            // An end outside the board was reported in the first pass; here the model is asked
            // directly so that filledIslands is not indexed out of range.
            return island >= 0 && island < islands ? filledIslands[island] : bridges->isIslandFilled(island);
        };
        const bool endFilled = isFilled(map->getBridgeStart(bridge)) || isFilled(map->getBridgeEnd(bridge));
        // A filled end blocks only a bridge that has no lines yet; one with 1 or 2 lines stays
        // open to a move. A built crossing bridge blocks in either case.
        const bool allowed = !crossed && (!endFilled || bridges->bridgeCurrent(bridge) != 0);
        if (bridges->canBridge(bridge) != allowed)
            fail("the move rule for bridge " + std::to_string(bridge) + " differs from the bridges around it");
    }
}

// Goes from the nodes to the scale and then the position, and returns early wherever the later
// limits would not apply. The node and finiteness checks therefore run even on a hidden or moving
// layer.
void checkView(ZTKelGuiBoard* view, const std::string& stage, std::vector<std::string>& problems)
{
    auto fail = [&](const std::string& what) { problems.push_back(stage + ": " + what); };
    ZTKelModelBoard* bridges = view->hasBoard();
    if (!bridges) {
        fail("the board layer has no bridges board");
        return;
    }
    // The nodes exist from the first layout on.
    const bool built = view->getBridgeNode(0) || view->getXNode(0);
    // One existing first node or mark is enough to demand all the others up to the limit; with
    // neither, both loops are skipped.
    const int count = std::min(bridges->getBridgesMap()->getBridgesCount(), kCheckedLimit);
    for (int bridge = 0; built && bridge < count; ++bridge) {
        ZTKelBridgeNode* node = view->getBridgeNode(bridge);
        if (!node)
            fail("bridge " + std::to_string(bridge) + " has no node");
        else if (node->getCount() != bridges->bridgeCurrent(bridge))
            fail("the node of bridge " + std::to_string(bridge) + " shows " + std::to_string(node->getCount()) +
                 " lines for " + std::to_string(bridges->bridgeCurrent(bridge)));
    }
    const int islands = std::min(bridges->getCellsCount(), kCheckedLimit);
    for (int island = 0; built && island < islands; ++island) {
        ZTKelXNode* mark = view->getXNode(island);
        if (!mark)
            fail("island " + std::to_string(island) + " has no X mark");
        else if (mark->isVisible() != bridges->isIslandFilled(island))
            fail("the X mark of island " + std::to_string(island) + (mark->isVisible() ? " shows" : " hides") +
                 " while the island is" + (bridges->isIslandFilled(island) ? "" : " not") + " filled");
    }

    const float scale = view->getScale();
    const engine::PointF position = view->getPosition();
    if (!std::isfinite(scale) || !std::isfinite(position.x) || !std::isfinite(position.y)) {
        std::ostringstream text;
        text << "the layer's scale " << scale << " or position (" << position.x << ", " << position.y
             << ") is not finite";
        fail(text.str());
        return;
    }
    // Animations and pinches pass through places between the limits of two window sizes; the
    // layer is hidden until its first layout.
    if (!view->isVisible() || view->getNumberOfRunningActions() > 0 || view->getTouches().getIsZooming() ||
        view->getTouches().getIsPanning())
        return;
    const engine::SizeF window = view->getWinSize();
    const float low = std::max(ZTGenGuiBoard::kLeastZoom, view->getMinZoomForWinSize(window));
    const float high = std::max(ZTGenGuiBoard::kLeastZoom, view->getMaxZoomForWinSize(window));
    // When the two zoom limits cross, the range shrinks to the upper one: with low 0.8 and high
    // 0.5 only 0.5 is accepted, give or take the slack.
    if (!inside(scale, std::min(low, high), high)) {
        std::ostringstream text;
        text << "the layer's scale " << scale << " is outside " << low << " to " << high;
        fail(text.str());
    }
    // Where the board may lie at this scale: the pan's own bounds, with the margin kept.
    const engine::SizeF board = view->getBoardSize();
    const float w = board.width * scale;
    const float h = board.height * scale;
    if (bridges->getIsSolved()) {
        // A solved board sits at the top of the solved square, centred across it.
        const engine::RectF square = view->getBoardCongratulationsBoundsForWinSize(window);
        // Both bounds are the same, so the position must match exactly but for the slack. A square
        // starting at x 20 and 400 wide with a board 300 wide wants x at 20 + 200 - 150 = 70.
        if (!inside(position.x, square.minX() + square.size.width / 2 - w / 2, square.minX() + square.size.width / 2 - w / 2) ||
            !inside(position.y, square.maxY() - h, square.maxY() - h)) {
            std::ostringstream text;
            text << "the solved layer's position (" << position.x << ", " << position.y << ") at scale " << scale
                 << " is off the solved square at (" << square.minX() << ", " << square.minY() << ") of "
                 << square.size.width << " in a window of " << window.width << " x " << window.height;
            fail(text.str());
        }
        // The pan limits below do not hold for a solved board, whose place is set by the square.
        return;
    }
    const float margin = view->getMargin();
    // A board narrower than the window is held at its centre: window 400, board 300 and margin 20
    // give mx 50 and a range from 50 to 50. A board 600 wide gives mx 20 and a range from -220 to
    // 20.
    const float mx = std::max(margin, (window.width - w) / 2);
    // Capping by mx can make the vertical bounds cross: window height 800, board height 300 and mx
    // 50 give my 50, so the bounds are 450 and 50. The helper orders them and accepts anything
    // between.
    const float my = std::min(mx, std::max(margin, (window.height - h) / 2));
    if (!inside(position.x, window.width - w - mx, mx) || !inside(position.y, window.height - h - my, my)) {
        std::ostringstream text;
        text << "the layer's position (" << position.x << ", " << position.y << ") is outside the pan limits at scale "
             << scale;
        fail(text.str());
    }
}

// Takes every bridge without the check limit. Without a history or a view, or without a cursor in
// the view, the matching fields keep their zeros.
SavedState SavedState::of(ZTKelModelBoard* board, ZTKelGuiBoard* view)
{
    SavedState state;
    for (int bridge = 0; bridge < board->getBridgesMap()->getBridgesCount(); ++bridge)
        state.bridges.push_back(board->bridgeCurrent(bridge));
    state.solved = board->getIsSolved();
    state.cleared = board->getIsCleared();
    if (ZTGenModelHistory* history = board->getHistory()) {
        state.historyLength = history->getLength();
        state.historyPosition = history->getPosition();
    }
    if (view) {
        state.scale = view->getScale();
        state.x = view->getPosition().x;
        state.y = view->getPosition().y;
        state.boardWidth = view->getBoardSize().width;
        state.boardHeight = view->getBoardSize().height;
        if (ZTGenGuiCursor* cursor = view->getCursor()) {
            // A cursor off the grid selects nothing and is kept as the nearest cell.
            ZTGenModelPosition* cell = view->getCursorPositionAt(cursor->getPosition());
            // With 7 rows, row 9 becomes 6 and row -1 becomes 0. The inner maximum keeps the upper
            // bound from dropping below the lower one on a board without rows, which std::clamp
            // does not allow.
            state.cursorRow = std::clamp(cell->getRow(), 0, std::max(0, board->getRowsCount() - 1));
            state.cursorCol = std::clamp(cell->getCol(), 0, std::max(0, board->getColsCount() - 1));
        }
    }
    return state;
}

// Called on the state from before the close, whose flags and scale decide how the view is
// compared. The cleared flag is not compared itself; the bridges and history length it follows
// from are.
bool SavedState::readsBackAs(const SavedState& reopened, float defaultScale) const
{
    if (bridges != reopened.bridges || solved != reopened.solved || historyLength != reopened.historyLength ||
        historyPosition != reopened.historyPosition)
        return false;
    // Position and cursor are left out in this case, so they may differ freely after reopening.
    if (cleared || solved)
        return sameToSixDigits(reopened.scale, defaultScale);
    // A position at its limit moves with the limit: by less than the board's scaled extent times
    // the rounding of the scale's six digits.
    const auto samePosition = [this](float a, float b, float extent) {
        // The second term is the limit's own shift: for a board 1000 wide at scale 2 and x near
        // 500, the tolerance is 0.005 + 0.02 = 0.025.
        return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)}) + 1e-5f * extent * scale;
    };
    return sameToSixDigits(scale, reopened.scale) && samePosition(x, reopened.x, boardWidth) &&
           samePosition(y, reopened.y, boardHeight) && cursorRow == reopened.cursorRow &&
           cursorCol == reopened.cursorCol;
}

// The history is written as position over length, so 2/5 means two of five steps applied. The
// board size is left out, as it serves only the position tolerance.
std::string SavedState::describe() const
{
    std::ostringstream text;
    text << "bridges";
    for (int value : bridges)
        text << ' ' << value;
    text << ", solved " << solved << ", cleared " << cleared << ", history " << historyPosition << '/'
         << historyLength << ", scale " << scale << " at (" << x << ", " << y << "), cursor " << cursorRow << ','
         << cursorCol;
    return text.str();
}

}  // namespace BoardInvariants
