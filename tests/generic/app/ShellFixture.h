// A fixture for the shell on the test host: the core's entries bound to the JVM, one writable
// directory for the whole process (the engine, once started, stays started), the sample puzzle
// installed under ids of its own, frames on a fixed clock, flicks, and the codes the host was sent.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BitmapCallback.h"
#include "HostEntries.h"
#include "TestHostFixture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TempDirectory.h"
#include "engine/platform/Window.h"
#include "engine/scene/SceneManager.h"
#include "generic/app/GenericApplication.h"
#include "generic/gui/ZTGenGuiBoard.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "kelvo/ZTKelModelBoard.h"
#include "support/DamageCheck.h"

class ShellFixture : public TestHostFixture<TestHost::Variant::Full> {
public:
    // A phone in portrait: the zoom factor is 1.
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 480;

protected:
    static void SetUpTestSuite()
    {
        TestHostFixture::SetUpTestSuite();
        ASSERT_TRUE(HostEntries::bind());
        ASSERT_TRUE(bindBitmapCallback());
        engine::FileUtils::shared().setWritablePath(directory().path());
        engine::FileUtils::shared().addSearchPath(KELVO_ASSET_DIR);
    }
    void SetUp() override
    {
        TestHostFixture::SetUp();
        engine::setWindowSize(engine::SceneManager::shared().getWinSize());
        engine::Clock::fix(now);
    }
    // A test that left the application in the background brings it back.
    void TearDown() override
    {
        if (application() && !application()->getIsForeground())
            HostEntries::resume();
        engine::Clock::release();
        TestHostFixture::TearDown();
    }

    static TempDirectory& directory()
    {
        static TempDirectory made;
        return made;
    }
    static std::string dataDir(const std::string& id)
    {
        std::string dir;
        EXPECT_TRUE(ZTAppUtils::dataDirUnder(directory().path() + "/", "kelvo", id, &dir)) << id;
        return dir;
    }
    // The id of the open puzzle; "(none)" when no puzzle is open or it has no id.
    static std::string openPuzzleId()
    {
        std::string id;
        ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
        return puzzle && puzzle->getPuzzleId(&id) ? id : "(none)";
    }
    static std::string file(const std::string& id, const char* name) { return dataDir(id) + "/" + name; }
    static bool exists(const std::string& id, const char* name)
    {
        return engine::FileUtils::shared().isFileExist(file(id, name));
    }
    static std::string read(const std::string& path)
    {
        std::string text;
        // A file that is not there reads as the empty text.
        static_cast<void>(engine::FileUtils::shared().getStringFromFile(path, &text));
        return text;
    }
    // The 7 x 7 sample puzzle with serial number "07" + serial, so its id is "KelvoB07" + serial;
    // installed under the host id given, or under its own id. Returns the host id.
    static std::string install(const std::string& serial, std::string hostId = std::string())
    {
        std::string text = read(std::string(KELVO_PUZZLES_DIR) + "/KelvoB0701.pzf.xml");
        const std::string from = "<serialNumber>0701</serialNumber>";
        text.replace(text.find(from), from.size(), "<serialNumber>07" + serial + "</serialNumber>");
        if (hostId.empty())
            hostId = "KelvoB07" + serial;
        EXPECT_TRUE(engine::FileUtils::shared().createDirectories(dataDir(hostId)));
        EXPECT_TRUE(engine::FileUtils::shared().writeFileAtomically(file(hostId, "pzf.xml"), text));
        return hostId;
    }
    // Installs the puzzle and sends its id in the foreground, which opens it at once; then lets
    // the board lay itself out.
    static std::string open(const std::string& serial)
    {
        std::string id = install(serial);
        HostEntries::setPuzzleParams(id.c_str(), "volume", 1, 20);
        frame();
        return id;
    }
    static void frame()
    {
        now += 0.025;
        engine::Clock::fix(now);
        HostEntries::render();
    }
    static ZTGenModelBoard* model()
    {
        ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
        return puzzle ? puzzle->getBoard() : nullptr;
    }
    // The change codes the host received since the last take (other host calls are dropped).
    static std::vector<int> codes()
    {
        std::vector<int> received;
        const std::string call = "GenPuzzleActivity.onNativePuzzleChanged(";
        for (const std::string& line : TestHost::takeCalls()) {
            if (line.compare(0, call.size(), call) == 0)
                received.push_back(std::stoi(line.substr(call.size())));
        }
        return received;
    }

    static GenericApplication* application()
    {
        return dynamic_cast<GenericApplication*>(engine::Application::shared());
    }
    static engine::Scene* puzzleScene() { return application()->getGuiBoardScene(); }
    static ZTGenGuiBoard* guiBoard()
    {
        GenericApplication* shell = application();
        return shell ? GenericApplication::findGuiBoard(shell->getGuiBoardScene()) : nullptr;
    }
    // The island's centre in the host's view pixels (y down): design and frame sizes are the same.
    static engine::PointF viewCentre(int island)
    {
        ZTGenGuiBoard* board = guiBoard();
        const engine::PointF window = board->convertToWorldSpace(board->getCellCenterByIndex(island));
        return engine::PointF{window.x, engine::SceneManager::shared().getWinSize().height - window.y};
    }
    // A quick flick of the finger from one island's centre to the other's in three moves, a frame apart.
    static void flick(int from, int to, int finger = 1)
    {
        const engine::PointF a = viewCentre(from);
        const engine::PointF b = viewCentre(to);
        HostEntries::touchBegin(finger, a.x, a.y);
        for (int step = 1; step <= 3; ++step) {
            frame();
            HostEntries::touchMove(finger, a.x + (b.x - a.x) * step / 3, a.y + (b.y - a.y) * step / 3);
        }
        frame();
        HostEntries::touchEnd(finger, b.x, b.y);
        frame();
    }
    // A player's move: bridge 0 (islands 0 and 1, two bridges in the solution) gets one bridge.
    static void move(int bridges = 1) { model()->setCellCurrent(0, bridges, true, nullptr); }
    // Every bridge as in the solution: the player solved the puzzle.
    static void solveByHand()
    {
        auto* bridges = dynamic_cast<ZTKelModelBoard*>(model());
        ASSERT_NE(bridges, nullptr);
        for (int bridge = 0; bridge < bridges->getBridgesMap()->getBridgesCount(); ++bridge)
            bridges->setCellCurrent(bridge, bridges->getCellSolution(bridge), true, nullptr);
    }

    // Every guarded query with its neutral value.
    static void expectNeutralQueries()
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
    // Every command; none may act on a puzzle that is not the host's.
    static void sendEveryCommand()
    {
        for (const char* command : {"nativeUndo", "nativeRedo", "nativeSolve", "nativeRestart", "nativeShowErrors",
                                    "nativeFixErrors", "nativeActionsShowed", "nativeSettingsChanged"})
            HostEntries::command(command);
        HostEntries::showAssistant(true);
        HostEntries::setBottomInset(40);
    }
    // The files below the directory, by path.
    static std::vector<std::string> filesIn(const std::string& folder)
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file())
                found.push_back(entry.path().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    static inline double now = 1000;
    DamageCheck damageCheck;  // frames drawn in part, checked against them drawn whole
};
