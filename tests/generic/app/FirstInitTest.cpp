// The process's first renderer init after the host sent its puzzle: nothing opens before it, then
// the engine launches, the puzzle opens with code 0 and its board reports itself loaded (code 5)
// after one frame.
#include "ShellFixture.h"
#include "generic/app/ZTChangeNotifier.h"

namespace {

using FirstInitTest = ShellFixture;

TEST_F(FirstInitTest, ParamsSentBeforeTheFirstInitOpenWithIt)
{
    const std::string id = install("11");
    notifyUserPuzzleChange();  // no notifier yet: nothing to tell the host
    HostEntries::setPuzzleParams(id.c_str(), "volume", 3, 20);
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle(), nullptr);
    EXPECT_EQ(engine::SceneManager::shared().getRunningScene(), nullptr);
    EXPECT_EQ(getPuzzleId(), id);
    EXPECT_TRUE(codes().empty());

    HostEntries::init(kWidth, kHeight);
    // The launch: the surface's size as the design size, 40 frames a second, no statistics.
    engine::SceneManager& manager = engine::SceneManager::shared();
    ASSERT_NE(manager.getOpenGLView(), nullptr);
    EXPECT_EQ(manager.getOpenGLView()->getDesignResolutionSize(), (engine::SizeF{kWidth, kHeight}));
    EXPECT_EQ(manager.getOpenGLView()->getResolutionPolicy(), engine::ResolutionPolicy::NoBorder);
    EXPECT_EQ(manager.getContentScaleFactor(), 1);
    EXPECT_DOUBLE_EQ(manager.getAnimationInterval(), 0.025);
    EXPECT_FALSE(manager.isDisplayStats());
    EXPECT_TRUE(application()->getIsForeground());
    ASSERT_NE(ZTGenPuzzle::mainPuzzle(), nullptr);
    EXPECT_EQ(openPuzzleId(), id);
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle()->getPuzzleIndex(), 3);
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle()->getVolumeSize(), 20);
    EXPECT_EQ(manager.getSceneCount(), 2);  // the root scene and the puzzle's
    EXPECT_EQ(codes(), std::vector<int>{0});
    frame();
    EXPECT_EQ(codes(), std::vector<int>{5});
}

}  // namespace
