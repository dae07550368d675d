// The bridges board in the puzzle scene of PuzzleScene (background colour layer, then the board
// layer, as the application builds it) on the phone of PhoneFixture: puzzles written from their
// placement (PuzzleFile), saved bridges, touches and gestures at layer points, and read-back frames.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PhoneFixture.h"
#include "PuzzleScene.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "generic/host/ZTAppUtils.h"
#include "kelvo/ZTKelGuiBoard.h"
#include "kelvo/ZTKelModelBoard.h"
#include "support/PuzzleFile.h"

class BoardSceneFixture : public PhoneFixture {
protected:
    // One board of a table of frames: its appearance, how it is opened, and what happens to it
    // after the first layout.
    struct FrameCase {
        const char* name;
        bool dark;
        std::function<void()> open;
        std::function<void()> arrange;
    };

    void SetUp() override
    {
        PhoneFixture::SetUp();
        scene.start();
    }
    void TearDown() override
    {
        board = nullptr;
        scene.stop();
        PhoneFixture::TearDown();
    }

    // Opens the puzzle with the saved bridges ("0 1 1": one bridge 0-1; empty: no save).
    ZTGenPuzzle* open(const PuzzleFile& puzzle, const std::string& bridges = "", bool solved = false)
    {
        std::optional<std::string> save;
        if (!bridges.empty() || solved)
            save = PuzzleScene::bridgesSave(bridges, solved);
        return scene.open(puzzle.text(), save);
    }
    ZTKelModelBoard* model() const { return static_cast<ZTKelModelBoard*>(ZTGenPuzzle::mainPuzzle()->getBoard()); }
    // A puzzle file of a folder and its solving moves ("join a b value" lines), opened with the
    // first half of the moves played; its view state goes where the file's own identity says.
    void openHalfPlayed(const std::string& folder, const std::string& id)
    {
        std::string text, moves;
        ASSERT_TRUE(files.getStringFromFile(folder + "/" + id + ".pzf.xml", &text));
        ASSERT_TRUE(files.getStringFromFile(folder + "/" + id + ".moves", &moves));
        std::string directory;
        ASSERT_TRUE(ZTAppUtils::getDataDir(id, &directory));
        ASSERT_TRUE(files.createDirectories(directory));
        ASSERT_TRUE(scene.open(text));
        std::vector<std::string> joins;
        std::istringstream lines(moves);
        for (std::string line; std::getline(lines, line);)
            joins.push_back(line);
        for (size_t k = 0; k < joins.size() / 2; ++k) {
            int a = 0, b = 0, value = 0;
            if (std::sscanf(joins[k].c_str(), "join %d %d %d", &a, &b, &value) == 3)
                model()->setBridgeCurrent(model()->getBridgesMap()->getBridgeIndex(a, b), value);
        }
    }
    // The puzzle scene with the board, after its first layout.
    ZTKelGuiBoard* show()
    {
        board = ZTKelGuiBoard::create();
        if (!board)
            return nullptr;
        scene.run(engine::Rgb8{40, 40, 40}, board.get());
        frame();
        return board.get();
    }
    void frame(double seconds = 1.0 / 60) { scene.frame(seconds); }
    // Frames until the seconds have passed.
    void wait(double seconds)
    {
        for (double left = seconds; left > 1e-9; left -= 1.0 / 60)
            frame(std::min(left, 1.0 / 60));
    }
    // One frame read back and kept under build/renders.
    void renderFrame()
    {
        frame();
        ASSERT_TRUE(engine::GLView::shared().readPixels(&pixels_));
        saveRender();
    }

    // Where a layer point of the board is in the window (y up) and in the view (y down).
    engine::PointF windowPoint(engine::PointF layerPoint) const { return board->convertToWorldSpace(layerPoint); }
    engine::PointF viewPoint(engine::PointF layerPoint) const { return scene.viewPoint(windowPoint(layerPoint)); }
    engine::PointF centre(int island) const { return board->getCellCenterByIndex(island); }
    float cell() const { return static_cast<float>(board->getCellSize()); }

    void touch(engine::TouchPhase phase, engine::PointF layerPoint)
    {
        engine::PointF v = viewPoint(layerPoint);
        scene.touch(phase, 1, v.x, v.y);
    }
    // Down at the first point, moves through the others a frame apart, up at the last.
    void stroke(const std::vector<engine::PointF>& points, double secondsPerMove = 1.0 / 60)
    {
        touch(engine::TouchPhase::Began, points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            frame(secondsPerMove);
            touch(engine::TouchPhase::Moved, points[i]);
        }
        frame(secondsPerMove);
        touch(engine::TouchPhase::Ended, points.back());
        frame();
    }
    // A quick flick from the island's centre two fifths of a cell at a time towards the point.
    void flick(int island, engine::PointF towards)
    {
        engine::PointF from = centre(island);
        std::vector<engine::PointF> points{from};
        for (int step = 1; step <= 3; ++step)
            points.push_back(engine::PointF{from.x + (towards.x - from.x) * step / 3, from.y + (towards.y - from.y) * step / 3});
        stroke(points);
    }
    void tap(engine::PointF layerPoint)
    {
        touch(engine::TouchPhase::Began, layerPoint);
        frame(0.1);
        touch(engine::TouchPhase::Ended, layerPoint);
        frame();
    }
    // The finger held still for the long press, then lifted.
    void press(engine::PointF layerPoint)
    {
        touch(engine::TouchPhase::Began, layerPoint);
        wait(0.6);
        touch(engine::TouchPhase::Ended, layerPoint);
        frame();
    }
    void post(const char* event, engine::Object* object = nullptr)
    {
        engine::NotificationCenter::shared().postNotification(event, object);
    }
    static void showErrors(bool on) { engine::UserDefaults::shared().setBoolForKey("Settings-ShowErrors", on); }
    const ZTKelGuiBoard::Palette& colors() const { return ZTKelGuiBoard::getPalette(); }

    engine::SceneManager& manager = engine::SceneManager::shared();
    engine::FileUtils& files = engine::FileUtils::shared();
    PuzzleScene scene{engine::SizeF{kWidth, kHeight}};
    engine::RefPtr<ZTKelGuiBoard> board;
};
