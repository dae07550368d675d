// The shell's life with a puzzle open, through the JVM: the same id again, switches in the
// foreground and the background, saving in the background, the clock on the way back, surface
// loss, rotation, the puzzle scene, the commands' events, the guard, and ids that open nothing.
#include <cstdlib>
#include <functional>

#include "ShellFixture.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/GLView.h"
#include "engine/scene/LayerColor.h"
#include "generic/model/ZTGenModelEvents.h"
#include "kelvo/ZTKelGuiBoard.h"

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
    EXPECT_EQ(openPuzzleId(), second);
    EXPECT_EQ(engine::SceneManager::shared().getSceneCount(), 2);
    EXPECT_EQ(codes(), std::vector<int>{0});
    frame();
    EXPECT_EQ(codes(), std::vector<int>{5});

    // Back to the first puzzle: the move was kept.
    HostEntries::setPuzzleParams(first.c_str(), "volume", 1, 20);
    EXPECT_EQ(model()->getCellCurrent(0), 1);
    EXPECT_TRUE(HostEntries::flag("nativeHasUndo"));
}

TEST_F(ShellTest, AHostThatSwitchesFromInsideTheBoardsCallbackGetsTheNextPuzzle)
{
    const std::string first = open("48");
    const std::string second = install("49");
    TestHost::setAnswer("GenPuzzleActivity.onNativePlayNextPuzzle", second);
    ZTGenGuiBoard* board = guiBoard();
    board->onNextPuzzleClicked();  // the host answers with nativeSetPuzzleParams before it returns
    EXPECT_EQ(openPuzzleId(), second);
    EXPECT_TRUE(exists(first, "save.xml"));
    frame();
    EXPECT_EQ(codes().back(), 5);
}

TEST_F(ShellTest, ASwitchInTheBackgroundWaitsForTheNextInitAndLosesNoMove)
{
    const std::string first = open("34");
    const std::string second = install("35");
    HostEntries::pause();
    HostEntries::setPuzzleParams(second.c_str(), "volume", 2, 20);
    EXPECT_EQ(openPuzzleId(), first);
    HostEntries::resume();
    EXPECT_EQ(openPuzzleId(), first);
    // Played after the return, before the surface came back: saved when the next init switches.
    move(2);
    codes();
    HostEntries::surfaceLost();
    HostEntries::init(kWidth, kHeight);
    EXPECT_EQ(openPuzzleId(), second);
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

TEST_F(ShellTest, ThePuzzleSceneIsTheBackgroundAndTheBridgesBoardInTheHostsColours)
{
    TestHost::setAnswer("GenPuzzleActivity.getNativeColorResource(\"mode_family_mid_black_color\")",
                        std::to_string(0x203040));
    TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", "true");
    open("39");
    engine::Scene* scene = puzzleScene();
    ASSERT_EQ(scene->getChildrenCount(), 2);  // no dark overlay in the bridges game
    auto* background = dynamic_cast<engine::LayerColor*>(scene->getChildren()[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getZOrder(), -1);
    EXPECT_EQ(background->getTag(), -1);
    EXPECT_NE(dynamic_cast<ZTKelGuiBoard*>(scene->getChildren()[1]), nullptr);
    EXPECT_EQ(scene->getChildren()[1]->getZOrder(), 0);
    EXPECT_EQ(scene->getChildren()[1]->getTag(), 0);
    EXPECT_EQ(background->getColor(), (engine::Rgb8{0x20, 0x30, 0x40}));
    EXPECT_EQ(background->getBlendFunc(), (engine::BlendFunc{engine::BlendOneMinusDstColor, engine::BlendZero}));

    // The host's appearance changed while the application was away.
    HostEntries::pause();
    TestHost::setAnswer("GenPuzzleActivity.getNativeColorResource(\"mode_family_mid_black_color\")",
                        std::to_string(0xA0B0C0));
    HostEntries::resume();
    EXPECT_EQ(background->getColor(), (engine::Rgb8{0xA0, 0xB0, 0xC0}));
}

// The frame drawn last, top row first, kept as build/renders/ShellTest.<name>.png.
std::vector<uint8_t> keepFrame(const char* name)
{
    std::vector<uint8_t> pixels;
    EXPECT_TRUE(engine::GLView::shared().readPixels(&pixels));
    EXPECT_TRUE(engine::GLView::shared().saveFrame(std::string(KELVO_RENDER_DIR) + "/ShellTest." + name + ".png"));
    return pixels;
}

// Whether the pixel at the window point (y up) is the colour, within a small tolerance.
bool colorAt(const std::vector<uint8_t>& pixels, engine::PointF point, engine::Rgb8 color)
{
    const int x = static_cast<int>(point.x);
    const int row = ShellFixture::kHeight - 1 - static_cast<int>(point.y);
    const size_t at = (static_cast<size_t>(row) * ShellFixture::kWidth + x) * 4;
    return at + 2 < pixels.size() && std::abs(pixels[at] - color.r) <= 2 && std::abs(pixels[at + 1] - color.g) <= 2 &&
           std::abs(pixels[at + 2] - color.b) <= 2;
}

// Pixels whose colour differs by more than a rounding step.
int differingPixels(const std::vector<uint8_t>& one, const std::vector<uint8_t>& other)
{
    if (one.size() != other.size())
        return -1;
    int count = 0;
    for (size_t i = 0; i + 3 < one.size(); i += 4)
        for (size_t channel = 0; channel < 3; ++channel)
            if (std::abs(one[i + channel] - other[i + channel]) > 2) {
                ++count;
                break;
            }
    return count;
}

TEST_F(ShellTest, ASurfaceLossAndTheNextInitRedrawAndRecolourTheSameBoard)
{
    const engine::Rgb8 backgroundColor{0x33, 0x66, 0xCC};
    TestHost::setAnswer("GenPuzzleActivity.getNativeColorResource(\"mode_family_mid_black_color\")",
                        std::to_string(0x3366CC));
    open("40");
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    frame();
    const std::vector<uint8_t> before = keepFrame("SurfaceLoss-before");
    const engine::RectF board = guiBoard()->getBoardFrame();
    // Inside the board, between its islands; and below it.
    const engine::PointF inside{board.origin.x + 0.37f * board.size.width, board.origin.y + 0.37f * board.size.height};
    const engine::PointF outside{kWidth / 2.0f, 10};
    EXPECT_TRUE(colorAt(before, inside, {255, 255, 255}));
    EXPECT_TRUE(colorAt(before, outside, backgroundColor));
    codes();

    HostEntries::surfaceLost();
    HostEntries::surfaceLost();
    HostEntries::render();  // no surface: no frame
    EXPECT_FALSE(engine::GLView::shared().hasContext());
    HostEntries::init(kWidth, kHeight);
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle(), puzzle);
    EXPECT_EQ(codes(), (std::vector<int>{5, 0}));  // the board reloaded, then the entry's report
    frame();
    EXPECT_EQ(differingPixels(keepFrame("SurfaceLoss-after"), before), 0);

    // The host turned dark while the surface was away: the same board in the dark colours.
    HostEntries::surfaceLost();
    TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", "true");
    HostEntries::init(kWidth, kHeight);
    frame();
    const std::vector<uint8_t> dark = keepFrame("SurfaceLoss-dark");
    EXPECT_TRUE(colorAt(dark, inside, {0, 0, 0}));
    EXPECT_TRUE(colorAt(dark, outside, backgroundColor));
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle(), puzzle);
}

TEST_F(ShellTest, ARotationTurnsTheBridgesBoardWithTheWindow)
{
    open("41");
    ZTGenGuiBoard* board = guiBoard();
    ASSERT_NE(board, nullptr);
    auto* background = dynamic_cast<engine::LayerColor*>(puzzleScene()->getChildByTag(-1));
    struct Case {
        int width, height;
        int orientation;  // the host says 0; a landscape window turns it a quarter
    } cases[] = {{kHeight, kWidth, 1}, {kWidth, kHeight, 0}};
    for (const Case& c : cases) {
        HostEntries::surfaceChanged(c.width, c.height);
        EXPECT_EQ(board->getOrientation().getValue(), c.orientation) << c.width << "x" << c.height;
        const engine::SizeF window{static_cast<float>(c.width), static_cast<float>(c.height)};
        EXPECT_EQ(engine::SceneManager::shared().getWinSize(), window);
        EXPECT_EQ(background->getContentSize(), window);
        for (int i = 0; i < 20; ++i)
            frame();  // the turn's animation ends
    }

    // Turned while the puzzle covered it, the root scene still fills the window.
    HostEntries::surfaceChanged(kHeight, kWidth);
    HostEntries::setPuzzleParams("KelvoB0742", "volume", 0, 1);  // not installed: the root scene alone
    engine::Scene* root = engine::SceneManager::shared().getRunningScene();
    ASSERT_EQ(root->getChildrenCount(), 1);
    EXPECT_EQ(root->getChildren()[0]->getContentSize(), (engine::SizeF{kHeight, kWidth}));
    HostEntries::surfaceChanged(kWidth, kHeight);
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
    // The board's restart action clears once more.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"modelboard_solved", "modelboard_cleared", "modelboard_cleared",
                                                         "restart"}));

    HostEntries::setBottomInset(48);
    EXPECT_EQ(HostEntries::number("nativeGetBottomInset"), 48);
    EXPECT_EQ(guiBoard()->getBottomInset(), 48);
    EXPECT_TRUE(HostEntries::flag("isRuntimeArch64", HostEntries::utilsClass));
}

TEST_F(ShellTest, APlayerBuildsABridgeByTouchAndTheHostUndoesAndRedoesIt)
{
    open("47");
    codes();
    flick(0, 1);
    EXPECT_EQ(model()->getCellCurrent(0), 1);
    EXPECT_TRUE(HostEntries::flag("nativeHasUndo"));
    EXPECT_EQ(codes(), std::vector<int>{1});

    HostEntries::command("nativeUndo");
    EXPECT_EQ(model()->getCellCurrent(0), 0);
    EXPECT_FALSE(HostEntries::flag("nativeHasUndo"));
    EXPECT_TRUE(HostEntries::flag("nativeHasRedo"));
    HostEntries::command("nativeRedo");
    EXPECT_EQ(model()->getCellCurrent(0), 1);
    EXPECT_EQ(codes(), (std::vector<int>{1, 1}));
}

TEST_F(ShellTest, EntriesInAnyOrderKeepTheOpenPuzzleAndItsFilesSound)
{
    const std::string id = open("51");
    const std::string other = install("52");
    move(2);
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    const std::vector<std::function<void()>> calls = {
        [] { HostEntries::pause(); },          [] { HostEntries::pause(); },
        [] { HostEntries::resume(); },         [] { HostEntries::resume(); },
        [] { HostEntries::surfaceLost(); },    [] { HostEntries::surfaceLost(); },
        [] { HostEntries::surfaceChanged(kWidth, kHeight); },
        [] { HostEntries::init(kWidth, kHeight); },
        [] { HostEntries::init(kWidth, kHeight); },  // a second init on the same surface
        [] { HostEntries::command("nativeRedo"); },  // nothing to redo
        [] { HostEntries::setBottomInset(-7); },
    };
    for (const auto& call : calls) {
        call();
        frame();
    }
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle(), puzzle);
    EXPECT_EQ(model()->getCellCurrent(0), 2);

    // Read back from its files: the same bridge, and its undo step.
    HostEntries::setPuzzleParams(other.c_str(), "volume", 2, 20);
    HostEntries::setPuzzleParams(id.c_str(), "volume", 1, 20);
    EXPECT_EQ(model()->getCellCurrent(0), 2);
    HostEntries::command("nativeUndo");
    EXPECT_EQ(model()->getCellCurrent(0), 0);
}

TEST_F(ShellTest, APuzzleWhoseIdIsNotTheHostsAnswersNeutralValuesAndIsReloadedByEachInit)
{
    // The puzzle file of KelvoB0701 in the data directory of the host's id KelvoB0743.
    const std::string id = install("01", "KelvoB0743");
    HostEntries::setPuzzleParams(id.c_str(), "volume", 1, 20);
    frame();
    ASSERT_NE(model(), nullptr);
    EXPECT_EQ(openPuzzleId(), "KelvoB0701");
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
