// The board layer's side of the solved overlay: shown only for the open puzzle, touches taken
// while it is shown, and the host calls behind its buttons with their index checks.
#include <string>
#include <vector>

#include "BoardFixture.h"

namespace {

// Opens puzzles through the board fixture, calls the button handlers on the layer directly and
// compares what the test host recorded. Whether the overlay is up is read indirectly, from
// isTouchEnabled(), which is false while it is shown.
class ZTGenGuiBoardSolvedTest : public BoardFixture {
protected:
    // The calls to the host that leave the puzzle, in order.
    static std::vector<std::string> navigation()
    {
        std::vector<std::string> calls;
        // Taking the calls also empties the host's record, so each result holds only what happened
        // since the previous one.
        for (const std::string& call : TestHost::takeCalls())
            if (call.find("Puzzle()") != std::string::npos)
                calls.push_back(call);
        return calls;
    }
};

TEST_F(ZTGenGuiBoardSolvedTest, ButtonsCallTheHostWithinTheVolume)
{
    struct Case {
        int index, size;
        bool next, prev;
    };
    // Next needs 0 <= index < size - 1 and previous needs 0 < index < size. Index -1 gets neither,
    // although -1 + 1 would be a valid puzzle.
    const Case cases[] = {{0, 10, true, false}, {3, 10, true, true}, {9, 10, false, true}, {0, 1, false, false},
                          {-1, 10, false, false}, {10, 10, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "puzzle " << c.index << " of " << c.size);
        open(nullptr, nullptr, c.index, c.size);
        show();
        TestHost::takeCalls();
        board->onNextPuzzleClicked();
        EXPECT_EQ(navigation(), c.next ? std::vector<std::string>{"GenPuzzleActivity.onNativePlayNextPuzzle()"}
                                       : std::vector<std::string>{});
        board->onPrevPuzzleClicked();
        EXPECT_EQ(navigation(), c.prev ? std::vector<std::string>{"GenPuzzleActivity.onNativePlayPrevPuzzle()"}
                                       : std::vector<std::string>{});
        // Leaving has no index check: the exit call is expected even for -1 and 10 of 10.
        board->onSolvedPuzzleClicked();
        EXPECT_EQ(navigation(), std::vector<std::string>{"GenPuzzleActivity.onNativeExitPuzzle()"});
        board = nullptr;
        manager.end();
    }
}

TEST_F(ZTGenGuiBoardSolvedTest, OverlayOnlyForTheOpenPuzzle)
{
    open();
    show();
    board->showCongratulations(nullptr);
    EXPECT_TRUE(board->isTouchEnabled());
    board->showCongratulations(ZTGenPuzzle::mainPuzzle());
    EXPECT_FALSE(board->isTouchEnabled());
    board->clearCongratulations();
    EXPECT_TRUE(board->isTouchEnabled());
}

TEST_F(ZTGenGuiBoardSolvedTest, ReLayoutOfASolvedBoardShowsTheOverlayAgain)
{
    open();
    model()->solve();
    show();
    // Showing a solved board has already put the overlay up, so it is cleared first; otherwise the
    // check below would pass without the re-layout doing anything.
    board->clearCongratulations();
    board->rotateBoardToOrientation();
    EXPECT_FALSE(board->isTouchEnabled());
}

}  // namespace
