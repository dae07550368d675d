// A puzzle scene on the test host for board-layer tests: a phone window of 320 x 480 points
// (zoom factor 1, density 2), a bridges puzzle of 3 rows and 4 columns (islands in the corners)
// and a test board in the puzzle scene of PuzzleScene, touches in view points.
#pragma once

#include <optional>
#include <string>

#include "BitmapCallback.h"
#include "PuzzleScene.h"
#include "TestBoard.h"
#include "TestHostFixture.h"
#include "engine/base/NotificationCenter.h"
#include "generic/gui/ZTGenGuiUtils.h"
#include "support/PuzzleFile.h"

class BoardFixture : public TestHostFixture<TestHost::Variant::Full> {
protected:
    static constexpr float kWidth = 320;
    static constexpr float kHeight = 480;
    // Four islands in the corners of 4 x 3 cells; bridges 0-1, 0-2, 1-3 and 2-3 of one bridge
    // each, in that order.
    static PuzzleFile square()
    {
        return PuzzleFile{4, 3, {"0 -1 -1 1", "-1 -1 -1 -1", "2 -1 -1 3"}, "2 2 2 2", "0 1 1 0 2 1 1 3 1 2 3 1"};
    }

    void SetUp() override
    {
        TestHostFixture::SetUp();
        // The overlay of a solved board asks the host for pictures and texts: they come back as
        // they would from the library, in the fonts of the assets.
        ASSERT_TRUE(bindBitmapCallback());
        engine::FileUtils::shared().addSearchPath(KELVO_ASSET_DIR);
        scene.start();
        // Cached by the first call of the process, from the window: every test of this program sees
        // the factor 1.
        ASSERT_EQ(ZTGenGuiUtils::getZoomFactor(), 1);
    }
    void TearDown() override
    {
        board = nullptr;
        scene.stop();
        TestHostFixture::TearDown();
    }

    void setWindow(engine::SizeF size) { scene.setWindow(size); }
    // Opens the puzzle with the save bridges ("0 1 1": one bridge 0-1; none: no save) and the view
    // state text (none: no file) in its data directory.
    ZTGenPuzzle* open(const char* bridges = nullptr, const char* gui = nullptr, int index = 3, int volumeSize = 10)
    {
        std::optional<std::string> save, viewState;
        if (bridges)
            save = PuzzleScene::bridgesSave(bridges);
        if (gui)
            viewState = gui;
        return scene.open(square().text(), save, viewState, PuzzleScene::Volume{index, volumeSize});
    }
    ZTGenModelBoard* model() const { return ZTGenPuzzle::mainPuzzle()->getBoard(); }
    // Runs the puzzle scene with a new test board, before its first layout.
    void run(const BoardTuning& tuning = BoardTuning{})
    {
        board = TestBoard::create(tuning);
        scene.run(engine::Rgb8{0, 0, 0}, board.get());
    }
    // The puzzle scene with the board, after its first layout.
    TestBoard* show(const BoardTuning& tuning = BoardTuning{})
    {
        run(tuning);
        frame();
        return board.get();
    }
    void frame(double seconds = 1.0 / 60) { scene.frame(seconds); }
    // One finger in view points (y down).
    void touch(engine::TouchPhase phase, int id, float x, float y) { scene.touch(phase, id, x, y); }
    std::string guiPath() const { return scene.viewStatePath(); }
    std::string guiText() const
    {
        std::string text;
        // A file that is not there reads as the empty text.
        static_cast<void>(files.getStringFromFile(guiPath(), &text));
        return text;
    }
    void post(const char* event) { engine::NotificationCenter::shared().postNotification(event); }

    engine::SceneManager& manager = engine::SceneManager::shared();
    engine::FileUtils& files = engine::FileUtils::shared();
    PuzzleScene scene{engine::SizeF{kWidth, kHeight}};
    engine::RefPtr<TestBoard> board;
};
