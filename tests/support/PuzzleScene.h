// A puzzle scene on the test host, held by the fixtures of board and overlay tests: the GL view at a
// window size, a temporary writable directory with the puzzle's data directory, fresh user
// defaults, a puzzle factory, puzzles opened from inline files, frames on a fixed engine clock,
// each frame drawn in part checked against it drawn whole.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/TempDirectory.h"
#include "engine/platform/UserDefaults.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneManager.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "generic/puzzle/ZTGenPuzzleFactory.h"
#include "generic/puzzle/ZTGenPuzzleParams.h"
#include "kelvo/ZTKelPuzzleFactory.h"
#include "support/DamageCheck.h"

class PuzzleScene {
public:
    // Where the opened puzzle stands in its volume, as the host tells it.
    struct Volume {
        Volume(int puzzleIndex = 3, int volumeSize = 10, const char* volumeId = "vol")
            : index(puzzleIndex), size(volumeSize), id(volumeId)
        {
        }
        int index;
        int size;
        const char* id;
    };

    // The files of the puzzle id ("KelStd0042") go in <writable>/kelvo/puzzles/KelStd00/KelStd0042,
    // where the core looks for them.
    explicit PuzzleScene(engine::SizeF window, std::string puzzleId = "KelStd0042")
        : window_(window), puzzleId_(std::move(puzzleId))
    {
        EXPECT_TRUE(ZTAppUtils::dataDirUnder(directory_.path() + "/", "kelvo", puzzleId_, &dataDir_)) << puzzleId_;
    }

    // For the fixture's SetUp, after its base's. No factory: the bridges one.
    void start(ZTGenPuzzleFactory* factory = nullptr)
    {
        manager_.end();
        manager_.setOpenGLView(&engine::GLView::shared());
        setWindow(window_);
        files_.setWritablePath(directory_.path());
        ASSERT_TRUE(files_.createDirectories(dataDir_));
        engine::UserDefaults::shared().reset();  // the store of this test's writable directory
        if (factory)
            ZTGenPuzzleFactory::setSharedFactory(factory);
        else
            ZTKelPuzzleFactory::initSharedFactory();
        engine::Clock::fix(now_);
        damageCheck_.emplace();
        manager_.mainLoop();
    }
    // For the fixture's TearDown, before its base's drains the pool.
    void stop()
    {
        close();
        damageCheck_.reset();
        ZTGenPuzzleFactory::setSharedFactory(nullptr);
        engine::UserDefaults::shared().reset();
        engine::Clock::release();
    }

    // Frame size and design size the same, so that view points are window points with y down.
    void setWindow(engine::SizeF size)
    {
        manager_.setFrameSize(size);
        manager_.setDesignResolutionSize(size, engine::ResolutionPolicy::ShowAll);
    }

    // Writes the puzzle file, the save and the view state (none: no file) and opens the puzzle.
    ZTGenPuzzle* open(const std::string& puzzle, const std::optional<std::string>& save = std::nullopt,
                      const std::optional<std::string>& viewState = std::nullopt, const Volume& volume = Volume{})
    {
        EXPECT_TRUE(files_.writeFileAtomically(puzzlePath(), puzzle));
        replaceFile(savePath(), save);
        replaceFile(viewStatePath(), viewState);
        return ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams::create(
            engine::String::create(puzzleId_), engine::String::create(puzzlePath()),
            engine::String::create(savePath()), engine::String::create(volume.id), volume.size, volume.index));
    }
    // Runs the puzzle scene as the application builds it: the background colour layer, then the
    // board, which lays itself out at the next frame. Returns the background layer.
    engine::LayerColor* run(engine::Rgb8 background, engine::Node* board)
    {
        engine::Scene* scene = engine::Scene::create();
        engine::LayerColor* layer = engine::LayerColor::create(background, 255);
        scene->addChild(layer, -1, -1);
        scene->addChild(board, 0, 0);
        if (!manager_.runWithScene(scene))
            manager_.pushScene(scene);
        return layer;
    }
    // Ends the scene and closes the puzzle.
    void close()
    {
        manager_.end();
        ZTGenPuzzle::closePuzzle();
    }

    // One frame the seconds after the last; whether the engine wants another.
    bool frame(double seconds = 1.0 / 60)
    {
        now_ += seconds;
        engine::Clock::fix(now_);
        return manager_.mainLoop();
    }
    // One finger at a view point (y down).
    void touch(engine::TouchPhase phase, int id, float x, float y) { manager_.handleTouches(phase, 1, &id, &x, &y); }
    engine::PointF viewPoint(engine::PointF windowPoint) const
    {
        return engine::PointF{windowPoint.x, manager_.getWinSize().height - windowPoint.y};
    }

    const std::string& dataDir() const { return dataDir_; }
    std::string viewStatePath() const { return dataDir_ + "/gui.xml"; }

    // A save of the bridges puzzle 0042 with the bridges ("0 1 1": one bridge 0-1).
    static std::string bridgesSave(const std::string& bridges, bool solved = false)
    {
        return std::string(R"(<?xml version="1.0"?><ssavn:save><header><time firstSave="2020-01-01T00:00:00Z")"
                           R"( lastSave="x" total="10"/><flags solved=")") +
               (solved ? "true" : "false") +
               R"("/><code familyRef="Kel" variantRef="Std" memberRef="m7" serial="0042"/></header><data><solution>)" +
               bridges + "</solution></data></ssavn:save>";
    }

private:
    std::string puzzlePath() const { return dataDir_ + "/pzf.xml"; }
    std::string savePath() const { return dataDir_ + "/save.xml"; }
    void replaceFile(const std::string& path, const std::optional<std::string>& text)
    {
        files_.removeFile(path);
        if (text) {
            EXPECT_TRUE(files_.writeFileAtomically(path, *text));
        }
    }

    engine::SceneManager& manager_ = engine::SceneManager::shared();
    engine::FileUtils& files_ = engine::FileUtils::shared();
    TempDirectory directory_;
    engine::SizeF window_;
    std::string puzzleId_;
    std::string dataDir_;
    double now_ = 1000;
    std::optional<DamageCheck> damageCheck_;  // from start to stop
};
