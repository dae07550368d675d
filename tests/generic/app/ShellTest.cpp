// The shell's life with a puzzle open, through the JVM: the same id again, switches in the
// foreground and the background, saving in the background, the clock on the way back, surface
// loss, rotation, the puzzle scene, the commands' events, the guard, and ids that open nothing.
#include <functional>

#include "ShellApplication.h"
#include "ShellFixture.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/GLView.h"
#include "engine/scene/LayerColor.h"
#include "generic/model/ZTGenModelEvents.h"

namespace {

// Notes the names of the events it observes, with the flag of a boolean object as "name=true".
class EventRecorder : public engine::Object {
public:
    explicit EventRecorder(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            engine::NotificationCenter::shared().addObserver(this, name, [this, name](engine::Object* object) {
                auto* flag = dynamic_cast<engine::Bool*>(object);
                events.push_back(std::string(name) + (flag ? (flag->value() ? "=true" : "=false") : ""));
            });
    }
    ~EventRecorder() override { engine::NotificationCenter::shared().removeAllObservers(this); }
    std::vector<std::string> events;
};

class ShellTest : public ShellFixture {
protected:
    static void SetUpTestSuite()
    {
        ShellFixture::SetUpTestSuite();
        // The engine starts without a puzzle; each test opens its own in the foreground.
        HostEntries::init(kWidth, kHeight);
    }
    void TearDown() override
    {
        if (!application()->getIsForeground())
            HostEntries::resume();
        ShellFixture::TearDown();
    }
    static engine::Scene* puzzleScene() { return application()->getGuiBoardScene(); }
    static CountingBoard* board() { return dynamic_cast<CountingBoard*>(guiBoard()); }
};

TEST_F(ShellTest, TheIdOfTheOpenPuzzleAgainNeitherClosesNorReopensIt)
{
    const std::string id = open("31");
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    engine::Scene* scene = puzzleScene();
    move();
    codes();
    HostEntries::setPuzzleParams(id.c_str(), "volume", 7, 30);
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle(), puzzle);
    EXPECT_EQ(puzzleScene(), scene);
    EXPECT_EQ(model()->getCellCurrent(0), 1);
    EXPECT_FALSE(exists(id, "save.xml"));
    EXPECT_TRUE(codes().empty());
}

TEST_F(ShellTest, ASwitchInTheForegroundWritesTheOldPuzzleAndOpensTheNewOne)
{
    const std::string first = open("32");
    move();
    const std::string second = install("33");
    codes();
    HostEntries::setPuzzleParams(second.c_str(), "volume", 2, 20);
    for (const char* name : {"save.xml", "queue.xml", "gui.xml"})
        EXPECT_TRUE(exists(first, name)) << name;
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle()->getPuzzleId()->text(), second);
    EXPECT_EQ(engine::SceneManager::shared().getSceneCount(), 2);
    EXPECT_EQ(codes(), std::vector<int>{0});
    frame();
    EXPECT_EQ(codes(), std::vector<int>{5});

    // Back to the first puzzle: the move was kept.
    HostEntries::setPuzzleParams(first.c_str(), "volume", 1, 20);
    EXPECT_EQ(model()->getCellCurrent(0), 1);
    EXPECT_TRUE(HostEntries::flag("nativeHasUndo"));
}

TEST_F(ShellTest, ASwitchInTheBackgroundWaitsForTheNextInitAndLosesNoMove)
{
    const std::string first = open("34");
    const std::string second = install("35");
    HostEntries::pause();
    HostEntries::setPuzzleParams(second.c_str(), "volume", 2, 20);
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle()->getPuzzleId()->text(), first);
    HostEntries::resume();
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle()->getPuzzleId()->text(), first);
    // Played after the return, before the surface came back: saved when the next init switches.
    move(2);
    codes();
    HostEntries::surfaceLost();
    HostEntries::init(kWidth, kHeight);
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle()->getPuzzleId()->text(), second);
    EXPECT_EQ(codes().back(), 0);

    HostEntries::setPuzzleParams(first.c_str(), "volume", 1, 20);
    EXPECT_EQ(model()->getCellCurrent(0), 2);
}

TEST_F(ShellTest, TheBackgroundWritesTheSaveEvenWhenNothingChangedAndStopsTheClock)
{
    const std::string id = open("36");
    EXPECT_FALSE(exists(id, "save.xml"));
    HostEntries::pause();
    EXPECT_TRUE(exists(id, "save.xml"));
    EXPECT_TRUE(ZTGenPuzzle::mainPuzzle()->getPlayTimePaused());
    EXPECT_FALSE(application()->getIsForeground());
    // Twice, and back twice: the same state.
    HostEntries::pause();
    HostEntries::resume();
    HostEntries::resume();
    EXPECT_FALSE(ZTGenPuzzle::mainPuzzle()->getPlayTimePaused());
    EXPECT_TRUE(application()->getIsForeground());
}

TEST_F(ShellTest, TheForegroundRestartsTheClockUnlessThePuzzleIsSolved)
{
    for (bool solved : {false, true}) {
        open(solved ? "37" : "38");
        move();
        if (solved)
            solveByHand();
        frame();
        const long long before = HostEntries::playTime();
        HostEntries::pause();
        HostEntries::resume();
        now += 30;
        engine::Clock::fix(now);
        EXPECT_EQ(HostEntries::playTime(), solved ? before : before + 30) << solved;
        EXPECT_EQ(ZTGenPuzzle::mainPuzzle()->getPlayTimePaused(), solved);
    }
}

TEST_F(ShellTest, ThePuzzleSceneFollowsTheHostsColoursAndAppearance)
{
    TestHost::setAnswer("GenPuzzleActivity.getNativeColorResource(\"mode_family_mid_black_color\")",
                        std::to_string(0x203040));
    TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", "true");
    open("39");
    engine::Scene* scene = puzzleScene();
    ASSERT_EQ(scene->getChildrenCount(), 3);
    const int orders[] = {-1, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(scene->getChildren()[i]->getZOrder(), orders[i]);
        EXPECT_EQ(scene->getChildren()[i]->getTag(), orders[i]);
    }
    auto* background = dynamic_cast<engine::LayerColor*>(scene->getChildByTag(-1));
    auto* overlay = dynamic_cast<engine::LayerColor*>(scene->getChildByTag(1));
    ASSERT_TRUE(background && overlay);
    EXPECT_EQ(background->getColor(), (engine::Rgb8{0x20, 0x30, 0x40}));
    EXPECT_EQ(background->getBlendFunc(), (engine::BlendFunc{engine::BlendOneMinusDstColor, engine::BlendZero}));
    EXPECT_EQ(overlay->getOpacity(), 25);
    EXPECT_EQ(overlay->getBlendFunc(), engine::BlendFunc::straightAlpha());
    EXPECT_TRUE(overlay->isVisible());

    // The host's appearance changed while the application was away.
    HostEntries::pause();
    TestHost::setAnswer("GenPuzzleActivity.getNativeColorResource(\"mode_family_mid_black_color\")",
                        std::to_string(0xA0B0C0));
    TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", "false");
    HostEntries::resume();
    EXPECT_EQ(background->getColor(), (engine::Rgb8{0xA0, 0xB0, 0xC0}));
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(ShellTest, ASurfaceLossAndTheNextInitRedrawTheSamePuzzle)
{
    TestHost::setAnswer("GenPuzzleActivity.getNativeColorResource(\"mode_family_mid_black_color\")",
                        std::to_string(0x3366CC));
    open("40");
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    frame();
    std::vector<uint8_t> before;
    ASSERT_TRUE(engine::GLView::shared().readPixels(&before));
    EXPECT_TRUE(engine::GLView::shared().saveFrame(std::string(KELVO_RENDER_DIR) + "/ShellTest.SurfaceLoss-before.png"));
    codes();

    HostEntries::surfaceLost();
    HostEntries::surfaceLost();
    HostEntries::render();  // no surface: no frame
    EXPECT_FALSE(engine::GLView::shared().hasContext());
    HostEntries::init(kWidth, kHeight);
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle(), puzzle);
    EXPECT_EQ(codes(), (std::vector<int>{5, 0}));  // the board reloaded, then the entry's report
    frame();
    std::vector<uint8_t> after;
    ASSERT_TRUE(engine::GLView::shared().readPixels(&after));
    EXPECT_TRUE(engine::GLView::shared().saveFrame(std::string(KELVO_RENDER_DIR) + "/ShellTest.SurfaceLoss-after.png"));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before);
    // The background's colour in the middle of the frame.
    const size_t middle = (static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
    EXPECT_NEAR(after[middle], 0x33, 2);
    EXPECT_NEAR(after[middle + 1], 0x66, 2);
    EXPECT_NEAR(after[middle + 2], 0xCC, 2);
}

TEST_F(ShellTest, ARotationRelaysTheBoardAndTheSameSizeDoesNothing)
{
    open("41");
    CountingBoard* counting = board();
    ASSERT_NE(counting, nullptr);
    auto* background = dynamic_cast<engine::LayerColor*>(puzzleScene()->getChildByTag(-1));
    struct Case {
        int width, height;
        int rotations;
        engine::SizeF window;
    } cases[] = {
        {kHeight, kWidth, 1, {kHeight, kWidth}},
        {kHeight, kWidth, 1, {kHeight, kWidth}},  // the same size: nothing
        {0, -5, 2, {1, 1}},                       // no surface to speak of: the smallest one
        {kWidth, kHeight, 3, {kWidth, kHeight}},
    };
    for (const Case& c : cases) {
        HostEntries::surfaceChanged(c.width, c.height);
        EXPECT_EQ(counting->rotations, c.rotations) << c.width << "x" << c.height;
        EXPECT_EQ(engine::SceneManager::shared().getWinSize(), c.window);
        EXPECT_EQ(background->getContentSize(), c.window);
        frame();
    }
}

TEST_F(ShellTest, CommandsPostTheirEventsAndTheBoardLayerAnswersTheHost)
{
    open("42");
    EventRecorder recorder{NOTIFY_ACTION_UNDO,          NOTIFY_ACTION_REDO,         NOTIFY_ACTION_CHECK_PUZZLE,
                           NOTIFY_ACTION_FIX_PUZZLE,    NOTIFY_ACTIONS_SHOWED,      NOTIFY_ACTION_PREFERENCES_CHANGED,
                           NOTIFY_ACTION_RESTART,       NOTIFY_ACTION_SHOW_ASSISTANT, NOTIFY_CLEARED, NOTIFY_SOLVED};
    for (const char* command : {"nativeUndo", "nativeRedo", "nativeShowErrors", "nativeFixErrors",
                                "nativeActionsShowed", "nativeSettingsChanged"})
        HostEntries::command(command);
    HostEntries::showAssistant(false);
    HostEntries::showAssistant(true);
    // Any non-zero flag is true, whatever a host hands over.
    Java_com_zentoria_generic_GenPuzzleActivity_nativeShowAssistant(nullptr, nullptr, 2);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"undo", "redo", "checkPuzzle", "fixPuzzle", "actionsShowed",
                                        "preferencesChanged", "showAssistant=false", "showAssistant=true",
                                        "showAssistant=true"}));

    recorder.events.clear();
    HostEntries::command("nativeSolve");
    EXPECT_TRUE(HostEntries::flag("nativeIsSolved"));
    EXPECT_EQ(HostEntries::number("nativeGetErrorsCount"), 0);
    HostEntries::command("nativeRestart");
    EXPECT_TRUE(HostEntries::flag("nativeIsCleared"));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"modelboard_solved", "modelboard_cleared", "restart"}));

    HostEntries::setBottomInset(48);
    EXPECT_EQ(HostEntries::number("nativeGetBottomInset"), 48);
    EXPECT_EQ(guiBoard()->getBottomInset(), 48);
    EXPECT_TRUE(HostEntries::flag("isRuntimeArch64", HostEntries::utilsClass));
}

TEST_F(ShellTest, APuzzleWhoseIdIsNotTheHostsAnswersNeutralValuesAndIsReloadedByEachInit)
{
    // The puzzle file of KelvoB0701 in the data directory of the host's id KelvoB0743.
    const std::string id = install("01", "KelvoB0743");
    HostEntries::setPuzzleParams(id.c_str(), "volume", 1, 20);
    frame();
    ASSERT_NE(model(), nullptr);
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle()->getPuzzleId()->text(), "KelvoB0701");
    move();
    expectNeutralQueries();
    sendEveryCommand();
    EXPECT_EQ(model()->getCellCurrent(0), 1);
    EXPECT_FALSE(model()->getIsSolved());

    // Each init reloads it, saving it first: the move survives.
    HostEntries::surfaceLost();
    HostEntries::init(kWidth, kHeight);
    EXPECT_TRUE(exists(id, "save.xml"));
    EXPECT_EQ(model()->getCellCurrent(0), 1);
    expectNeutralQueries();
}

TEST_F(ShellTest, AnIdThatOpensNothingLeavesTheRootSceneAndWritesNothing)
{
    struct Case {
        const char* id;
        const char* why;
    } cases[] = {
        {"../KelvoB0744", "names a place outside the data directory"},
        {"Kelvo/B0744", "holds a separator"},
        {"KelvoB0745", "has no files"},
        {"", "is empty"},
        {nullptr, "is null"},
    };
    for (const Case& c : cases) {
        open("46");
        HostEntries::pause();  // writes what the switch will write again
        HostEntries::resume();
        const std::vector<std::string> files = filesIn(directory().path());
        HostEntries::setPuzzleParams(c.id, nullptr, 0, 0);
        EXPECT_EQ(getPuzzleId(), c.id ? c.id : "");
        EXPECT_EQ(ZTGenPuzzle::mainPuzzle(), nullptr) << c.why;
        EXPECT_EQ(engine::SceneManager::shared().getSceneCount(), 1) << c.why;
        EXPECT_EQ(application()->getGuiBoardScene(), nullptr) << c.why;
        // Whatever comes next finds no puzzle to act on.
        frame();
        sendEveryCommand();
        expectNeutralQueries();
        HostEntries::surfaceChanged(kHeight, kWidth);
        HostEntries::pause();
        HostEntries::pause();
        HostEntries::resume();
        HostEntries::surfaceLost();
        HostEntries::init(kWidth, kHeight);
        frame();
        EXPECT_EQ(engine::SceneManager::shared().getSceneCount(), 1) << c.why;
        EXPECT_EQ(filesIn(directory().path()), files) << c.why;
    }
}

}  // namespace
