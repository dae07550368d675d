// The bridges board's frames: drawn through the batch renderer they are those of the primitives
// drawn one call each (lines, bands, X marks, error colours, highlights, dark mode, a zoomed and a
// rotated board, a 15 x 15 sample half played) in a handful of draw calls; and a board at rest
// needs no frames.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardSceneFixture.h"
#include "generic/gui/ZTGenGuiPrimitives.h"
#include "generic/model/ZTGenModelEvents.h"

namespace {

using engine::PointF;

class ZTKelGuiBoardFramesTest : public BoardSceneFixture {
protected:
    // A frame a frame interval after the last; whether the engine wants another.
    bool step() { return scene.frame(); }
};

TEST_F(ZTKelGuiBoardFramesTest, BatchedFramesMatchDirectFrames)
{
    const FrameCase cases[] = {
        // A single bridge, the double bar, a wrong double that fills island 2 (error colours), the
        // X mark of the filled islands, and the bands of a tapped island.
        {"light, errors and a tapped island", false,
         [this] { ASSERT_TRUE(open(ringPuzzle(), "0 1 1 3 4 2 1 2 2")); }, [this] { tap(centre(5)); }},
        {"dark, errors and a tapped island", true,
         [this] { ASSERT_TRUE(open(ringPuzzle(), "0 1 1 3 4 2 1 2 2")); }, [this] { tap(centre(5)); }},
        {"a group shown by a long press", false, [this] { ASSERT_TRUE(open(ringPuzzle(), "0 1 1 1 2 1 3 4 2")); },
         [this] { press(centre(0)); }},
        {"zoomed in", false, [this] { ASSERT_TRUE(open(ringPuzzle(), "0 1 1 3 4 2 1 2 2")); },
         [this] { board->zoom(board->getScale() * 1.7f, centre(4)); }},
        {"rotated", true, [this] { ASSERT_TRUE(open(ringPuzzle(), "0 1 1 3 4 2 1 2 2")); },
         [this] { board->setRotation(23); }},
        {"15 x 15 sample, half played", false, [this] { openHalfPlayed(KELVO_SAMPLE_DIR, "KelvoB1501"); }, [] {}},
        {"15 x 15 sample, half played, dark", true, [this] { openHalfPlayed(KELVO_SAMPLE_DIR, "KelvoB1501"); }, [] {}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", c.dark ? "true" : "false");
        showErrors(true);
        c.open();
        ASSERT_TRUE(show());
        c.arrange();
        ASSERT_EQ(board->getNumberOfRunningActions(), 0);

        std::vector<uint8_t> direct;
        unsigned directCalls = 0;
        {
            DirectPrimitiveDrawing drawnDirectly;
            renderFrame();
            direct = pixels_;
            directCalls = engine::Renderer::shared().getLastFrameDrawCalls();
        }
        renderFrame();
        EXPECT_TRUE(framesMatch(direct, 1));
        unsigned batchedCalls = engine::Renderer::shared().getLastFrameDrawCalls();
        EXPECT_LE(batchedCalls, 16u);
        // The board's opaque fill takes a call of its own, unblended, between its soft edges.
        EXPECT_GT(directCalls, 2 * batchedCalls);
        manager.end();
    }
}

TEST_F(ZTKelGuiBoardFramesTest, BoardAtRestNeedsNoFrames)
{
    ASSERT_TRUE(open(ringPuzzle(), "0 1 1"));
    ASSERT_TRUE(show());
    EXPECT_FALSE(step());

    // While a finger is down, and until the animations it started are over, frames go on.
    touch(engine::TouchPhase::Began, centre(3));
    EXPECT_TRUE(step());
    touch(engine::TouchPhase::Moved, centre(3) + PointF{cell(), 0});
    EXPECT_TRUE(step());
    touch(engine::TouchPhase::Ended, centre(4));
    int frames = 0;
    while (step() && frames < 600)
        ++frames;
    EXPECT_LT(frames, 600);
    EXPECT_EQ(model()->bridgeCurrent(B34), 1);

    // A host command changes the board between frames: the frame that follows shows it and rests.
    post(NOTIFY_ACTION_UNDO);
    EXPECT_TRUE(manager.needsFrame());
    EXPECT_FALSE(step());
    EXPECT_EQ(model()->bridgeCurrent(B34), 0);
}

}  // namespace
