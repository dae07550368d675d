// The bridges board in a puzzle scene as the application builds it (background colour layer, then
// the board layer), on the phone of PhoneFixture: puzzles opened from a temporary data directory,
// frames on a fixed clock, touches at layer points, and read-back frames.
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "PhoneFixture.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TempDirectory.h"
#include "engine/platform/UserDefaults.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneManager.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "generic/puzzle/ZTGenPuzzleFactory.h"
#include "kelvo/ZTKelGuiBoard.h"
#include "kelvo/ZTKelModelBoard.h"
#include "kelvo/ZTKelPuzzleFactory.h"

// A bridges puzzle in the file's terms: the rows of the placement (island numbers or -1), the
// island numbers, and the candidate pairs with their solution, "a b value" each, in bridge order.
struct PuzzleSpec {
    int width;
    int height;
    std::vector<std::string> rows;
    std::string numbers;
    std::string solution;

    std::string text() const
    {
        std::ostringstream out;
        out << R"(<?xml version="1.0"?><puzzle><header><serialNumber>0042</serialNumber>)"
            << R"(<formatVersion major="1" minor="0"/><code family="Kel" variant="Std" model="M"/>)"
            << R"(<properties><text name="name">Test</text></properties></header><data><dimensions width=")"
            << width << R"(" height=")" << height << R"("/><source>)" << numbers << "</source><placement>";
        for (size_t r = 0; r < rows.size(); ++r)
            out << R"(<row y=")" << r << R"(">)" << rows[r] << "</row>";
        out << "</placement><solution>" << solution << "</solution></data></puzzle>";
        return out.str();
    }
};

// A 5 x 5 ring of eight islands with a middle bar (bridge 4, islands 3-4, solution 2) that crosses
// the unjoined candidate 5 (islands 1-6).
//     0 . 1 . 2
//     . . . . .
//     3 . . . 4
//     . . . . .
//     5 . 6 . 7
inline PuzzleSpec ringPuzzle()
{
    return PuzzleSpec{5, 5, {"0 -1 1 -1 2", "-1 -1 -1 -1 -1", "3 -1 -1 -1 4", "-1 -1 -1 -1 -1", "5 -1 6 -1 7"},
                      "2 2 2 4 4 2 2 2", "0 1 1 1 2 1 0 3 1 2 4 1 3 4 2 1 6 0 3 5 1 4 7 1 5 6 1 6 7 1"};
}
enum RingBridge { B01, B12, B03, B24, B34, B16, B35, B47, B56, B67 };

class BoardSceneFixture : public PhoneFixture {
protected:
    void SetUp() override
    {
        PhoneFixture::SetUp();
        manager.end();
        manager.setOpenGLView(&engine::GLView::shared());
        manager.setFrameSize(engine::SizeF{kWidth, kHeight});
        manager.setDesignResolutionSize(engine::SizeF{kWidth, kHeight}, engine::ResolutionPolicy::ShowAll);
        files.setWritablePath(directory.path() + "/");
        engine::UserDefaults::shared().reset();
        ASSERT_TRUE(files.createDirectories(dataDir));
        ZTKelPuzzleFactory::initSharedFactory();
        engine::Clock::fix(now);
        manager.mainLoop();
    }
    void TearDown() override
    {
        board = nullptr;
        manager.end();
        if (ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle())
            puzzle->release();
        ZTGenPuzzleFactory::setSharedFactory(nullptr);
        engine::UserDefaults::shared().reset();
        engine::Clock::release();
        PhoneFixture::TearDown();
    }

    // Opens the puzzle with the saved bridges ("0 1 1": one bridge 0-1; empty: no save).
    ZTGenPuzzle* open(const PuzzleSpec& puzzle, const std::string& bridges = "", bool solved = false)
    {
        EXPECT_TRUE(files.writeFileAtomically(dataDir + "/pzf.xml", puzzle.text()));
        files.removeFile(dataDir + "/save.xml");
        files.removeFile(dataDir + "/gui.xml");
        if (!bridges.empty() || solved) {
            EXPECT_TRUE(files.writeFileAtomically(
                dataDir + "/save.xml",
                std::string(R"(<?xml version="1.0"?><ssavn:save><header><time firstSave="2020-01-01T00:00:00Z")"
                            R"( lastSave="x" total="10"/><flags solved=")") +
                    (solved ? "true" : "false") +
                    R"("/><code familyRef="Kel" variantRef="Std" memberRef="m7" serial="0042"/></header><data><solution>)" +
                    bridges + "</solution></data></ssavn:save>"));
        }
        return ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams::create(
            engine::String::create("KelStd0042"), engine::String::create(dataDir + "/pzf.xml"),
            engine::String::create(dataDir + "/save.xml"), engine::String::create("vol"), 10, 3));
    }
    ZTKelModelBoard* model() const { return static_cast<ZTKelModelBoard*>(ZTGenPuzzle::mainPuzzle()->getBoard()); }
    // The puzzle scene with the board, after its first layout.
    ZTKelGuiBoard* show()
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Rgb8{40, 40, 40}, 255), -1, -1);
        board = ZTKelGuiBoard::create();
        if (!board)
            return nullptr;
        scene->addChild(board.get(), 0, 0);
        if (!manager.runWithScene(scene))
            manager.pushScene(scene);
        frame();
        return board.get();
    }
    void frame(double seconds = 1.0 / 60)
    {
        now += seconds;
        engine::Clock::fix(now);
        manager.mainLoop();
    }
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
    engine::PointF viewPoint(engine::PointF layerPoint) const
    {
        engine::PointF w = windowPoint(layerPoint);
        return engine::PointF{w.x, manager.getWinSize().height - w.y};
    }
    engine::PointF centre(int island) const { return board->getCellCenterByIndex(island); }
    float cell() const { return static_cast<float>(board->getCellSize()); }

    void touch(engine::TouchPhase phase, engine::PointF layerPoint)
    {
        engine::PointF v = viewPoint(layerPoint);
        int id = 1;
        manager.handleTouches(phase, 1, &id, &v.x, &v.y);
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
    TempDirectory directory;
    const std::string dataDir = directory.path() + "/kelvo/puzzles/KelStd00/KelStd0042";
    double now = 1000;
    engine::RefPtr<ZTKelGuiBoard> board;
};
