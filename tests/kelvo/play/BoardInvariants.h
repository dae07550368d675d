// BoardInvariants: what must hold of a bridges board, its history and its view after any step a
// player or a host can take, checked against counts recomputed from the bridges alone. Shared by
// the hostile-input tests, the fuzz targets and the soak; on the bridges model and board layer.
#pragma once

#include <string>
#include <vector>

class ZTKelGuiBoard;
class ZTKelModelBoard;

namespace BoardInvariants {

// Boards beyond this many islands or bridges are checked on their first ones only, so that one
// huge document cannot make a run slow; the counts themselves are always checked whole.
constexpr int kCheckedLimit = 400;

// Bridges hold 0 to 2 lines and never cross when built, islands count their bridges' lines, the
// filled, solved, empty and cleared flags and the error count follow the bridges, the move rule
// follows the bridges around, and the history's position lies inside its queue.
void checkModel(ZTKelModelBoard* board, const std::string& stage, std::vector<std::string>& problems);
// Each bridge node shows its bridge's lines, each X mark shows exactly over a filled island, and
// the layer's scale and position are finite and inside its limits (when no animation or pinch
// moves them).
void checkView(ZTKelGuiBoard* view, const std::string& stage, std::vector<std::string>& problems);

// What the save, the queue and the view state carry from one opening of a puzzle to the next.
struct SavedState {
    std::vector<int> bridges;
    bool solved = false;
    bool cleared = false;
    int historyLength = 0;
    int historyPosition = 0;
    float scale = 0;
    float x = 0;
    float y = 0;
    int cursorRow = 0;
    int cursorCol = 0;
    // The board's own size in the layer, unscaled: the limits of the position move with it.
    float boardWidth = 0;
    float boardHeight = 0;

    static SavedState of(ZTKelModelBoard* board, ZTKelGuiBoard* view);
    // Equal bridges and history; the view equal to the six digits the file keeps (for a position
    // also within what its limit moves by with the six digits of the scale), or at the default
    // zoom where the view state is not kept (a cleared board) or not read (a solved one).
    bool readsBackAs(const SavedState& reopened, float defaultScale) const;
    std::string describe() const;
};

}  // namespace BoardInvariants
