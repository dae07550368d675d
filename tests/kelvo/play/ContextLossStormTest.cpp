// Context-loss storms: the surface lost and created again a hundred times in the middle of a
// drag, a rotation, the solved zoom and the overlay, through the JVM on the whole core. Each time
// the next frame equals the frame before the loss, and no texture or object is left behind.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Object.h"
#include "engine/platform/GLView.h"
#include "engine/render/Texture2D.h"

namespace {

// Channels may differ by this much where the rasteriser rounds the same scene differently.
const int channelTolerance = 3;

class ContextLossStormTest : public PlayFixture {
protected:
    void SetUp() override { session.begin(); }

    static std::vector<uint8_t> pixels()
    {
        std::vector<uint8_t> read;
        EXPECT_TRUE(engine::GLView::shared().readPixels(&read));
        return read;
    }
    // The pixels that differ by more than the tolerance.
    static int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        if (a.size() != b.size())
            return -1;
        int count = 0;
        for (size_t i = 0; i < a.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(a[i + c] - b[i + c]) > channelTolerance) {
                    ++count;
                    break;
                }
        return count;
    }
    void keep(const std::string& name)
    {
        engine::GLView::shared().saveFrame(std::string(KELVO_RENDER_DIR) + "/ContextLossStormTest." + name + ".png");
    }

    // One loss in the moment the set-up brought about: the frame before it, the loss, a new
    // surface and a frame that moves no time on, compared; the live textures and objects too.
    void storm(const std::string& moment, int cycles, const std::function<void(int)>& setUp,
               const std::function<void(int)>& tearDown)
    {
        for (int cycle = 0; cycle < cycles; ++cycle) {
            SCOPED_TRACE(moment + " " + std::to_string(cycle));
            setUp(cycle);
            session.frame(0);
            engine::AutoreleasePool::shared().drain();
            const long textures = engine::Texture2D::getLiveCount();
            const long objects = engine::Object::getLiveCount();
            const std::vector<uint8_t> before = pixels();
            if (cycle == 0)
                keep(moment + "-before");
            const engine::SizeF surface = session.getSurfaceSize();
            session.surfaceLost();
            session.init(static_cast<int>(surface.width), static_cast<int>(surface.height));
            session.frame(0);
            engine::AutoreleasePool::shared().drain();
            const std::vector<uint8_t> after = pixels();
            const int changed = differing(before, after);
            if (cycle == 0 || changed != 0)
                keep(moment + "-after-" + std::to_string(cycle));
            EXPECT_EQ(changed, 0);
            EXPECT_EQ(engine::Texture2D::getLiveCount(), textures);
            EXPECT_EQ(engine::Object::getLiveCount(), objects);
            std::vector<std::string> problems;
            session.check(moment, problems);
            EXPECT_TRUE(problems.empty()) << problems.front();
            tearDown(cycle);
        }
    }

};

TEST_F(ContextLossStormTest, AHundredLossesInDragsRotationsTheSolvedZoomAndTheOverlay)
{
    const long texturesAtStart = engine::Texture2D::getLiveCount();
    // A drag from the first island towards the next, held still at a varying length.
    storm("drag", 25,
          [&](int cycle) {
              const engine::PointF from = *session.islandPoint(0);
              session.touchBegin(0, from);
              for (int step = 1; step <= 3; ++step) {
                  session.frame();
                  session.touchMove({0}, {{from.x + (5.0f + cycle) * step, from.y}});
              }
          },
          [&](int) {
              session.touchEnd(0, *session.islandPoint(0));
              session.frame();
          });
    // A rotation, lost a few frames into its animation.
    storm("rotation", 25,
          [&](int cycle) {
              const bool landscape = cycle % 2 == 0;
              const PlaySession::Phone phone = PlaySession::kPhone;
              session.rotate(landscape ? phone.height : phone.width, landscape ? phone.width : phone.height);
              for (int frames = cycle % 4 + 1; frames > 0; --frames)
                  session.frame();
          },
          [&](int) {
              session.frame(1);
              session.rotate(PlaySession::kPhone.width, PlaySession::kPhone.height);
              session.frame(1);
          });
    // The solved zoom, lost a few frames into it; the overlay after it ended.
    const auto solve = [&](int frames) {
        session.command("nativeSolve");
        for (; frames > 0; --frames)
            session.frame();
    };
    const auto restart = [&](int) {
        session.frame(1);
        session.command("nativeRestart");
        session.frame(1);
    };
    storm("solved zoom", 25, [&](int cycle) { solve(cycle % 5 + 1); }, restart);
    storm("overlay", 25, [&](int) { solve(60); }, restart);
    session.begin();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(engine::Texture2D::getLiveCount(), texturesAtStart);
}

}  // namespace
