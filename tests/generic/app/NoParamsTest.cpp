// Entries before the engine runs and a first renderer init before the host sent any puzzle: no
// puzzle opens, the root scene alone shows, one line is logged and nothing is written; every
// guarded query answers its neutral value; the host's first puzzle then opens at once.
#include <filesystem>

#include "ShellFixture.h"
#include "generic/app/GenericApplication.h"
#include "generic/app/ZTChangeNotifier.h"

namespace {

using NoParamsTest = ShellFixture;

// Every guarded query with its neutral value.
void expectNeutralQueries()
{
    EXPECT_FALSE(HostEntries::flag("nativeHasUndo"));
    EXPECT_FALSE(HostEntries::flag("nativeHasRedo"));
    EXPECT_FALSE(HostEntries::flag("nativeIsSolved"));
    EXPECT_FALSE(HostEntries::flag("nativeIsCleared"));
    EXPECT_EQ(HostEntries::number("nativeGetErrorsCount"), -1);
    EXPECT_EQ(HostEntries::number("nativeGetNextMoveHintCategory"), -1);
    EXPECT_EQ(HostEntries::playTime(), 0);
    EXPECT_EQ(HostEntries::number("nativeGetBottomInset"), 0);
    EXPECT_FALSE(HostEntries::flag("nativeGetIsAutoFillOn"));
    EXPECT_FALSE(HostEntries::flag("nativeGetIsAssistantHintDisplayed"));
}

// Every command, none of which may act without a puzzle.
void sendEveryCommand()
{
    for (const char* command : {"nativeUndo", "nativeRedo", "nativeSolve", "nativeRestart", "nativeShowErrors",
                                "nativeFixErrors", "nativeActionsShowed", "nativeSettingsChanged"})
        HostEntries::command(command);
    HostEntries::showAssistant(true);
    HostEntries::setBottomInset(40);
}

int filesIn(const std::string& directory)
{
    int count = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(directory);
         it != std::filesystem::recursive_directory_iterator(); ++it)
        count += it->is_regular_file() ? 1 : 0;
    return count;
}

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
    EXPECT_EQ(filesIn(directory().path()), 0);
    EXPECT_TRUE(codes().empty());

    const std::string id = install("21");
    HostEntries::setPuzzleParams(id.c_str(), "volume", 0, 1);
    ASSERT_NE(ZTGenPuzzle::mainPuzzle(), nullptr);
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle()->getPuzzleId()->text(), id);
    EXPECT_EQ(manager.getSceneCount(), 2);
    EXPECT_EQ(codes(), std::vector<int>{0});
}

}  // namespace
