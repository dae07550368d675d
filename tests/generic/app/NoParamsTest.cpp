// Entries before the engine runs and a first renderer init before the host sent any puzzle: no
// puzzle opens, the root scene alone shows, one line is logged and nothing is written; every
// guarded query answers its neutral value; the host's first puzzle then opens at once.
#include "ShellFixture.h"

namespace {

using NoParamsTest = ShellFixture;

TEST_F(NoParamsTest, FirstInitWithoutParamsShowsTheRootSceneUntilTheHostSendsAPuzzle)
{
    // Before the engine runs: the entries have nothing to act on.
    HostEntries::surfaceChanged(480, 320);
    HostEntries::pause();
    HostEntries::resume();
    HostEntries::surfaceLost();
    sendEveryCommand();
    expectNeutralQueries();
    EXPECT_EQ(engine::SceneManager::shared().getOpenGLView(), nullptr);

    HostEntries::init(kWidth, kHeight);
    engine::SceneManager& manager = engine::SceneManager::shared();
    EXPECT_EQ(manager.getSceneCount(), 1);
    EXPECT_EQ(manager.getWinSize(), (engine::SizeF{kWidth, kHeight}));
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle(), nullptr);
    EXPECT_EQ(log.take().size(), 1u);
    frame();
    sendEveryCommand();
    expectNeutralQueries();
    HostEntries::pause();
    HostEntries::resume();
    frame();
    EXPECT_TRUE(filesIn(directory().path()).empty());
    EXPECT_TRUE(codes().empty());

    const std::string id = install("21");
    HostEntries::setPuzzleParams(id.c_str(), "volume", 0, 1);
    ASSERT_NE(ZTGenPuzzle::mainPuzzle(), nullptr);
    EXPECT_EQ(openPuzzleId(), id);
    EXPECT_EQ(manager.getSceneCount(), 2);
    EXPECT_EQ(codes(), std::vector<int>{0});
}

}  // namespace
