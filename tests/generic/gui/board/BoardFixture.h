// A puzzle scene on the test host for board-layer tests: a phone window of 320 x 480 points
// (zoom factor 1, density 2), a bridges puzzle of 3 rows and 4 columns (islands in the corners)
// opened from a temporary data directory, the scene's background colour layer and a test board,
// touches in view points and frames on a fixed clock.
#pragma once

#include <string>

#include "TestBoard.h"
#include "TestHostFixture.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TempDirectory.h"
#include "engine/platform/UserDefaults.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneManager.h"
#include "generic/gui/ZTGenGuiUtils.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "generic/puzzle/ZTGenPuzzleFactory.h"
#include "kelvo/ZTKelPuzzleFactory.h"

class BoardFixture : public TestHostFixture<TestHost::Variant::Full> {
protected:
    static constexpr float kWidth = 320;
    static constexpr float kHeight = 480;
    // Bridges 0-1, 0-2, 1-3 and 2-3 of one bridge each, in that order.
    static constexpr const char* kPuzzle =
        R"(<?xml version="1.0"?><puzzle><header><serialNumber>0042</serialNumber>)"
        R"(<formatVersion major="1" minor="0"/><code family="Kel" variant="Std" model="M"/></header>)"
        R"(<data><dimensions width="4" height="3"/><source>2 2 2 2</source><placement>)"
        R"(<row y="0">0 -1 -1 1</row><row y="1">-1 -1 -1 -1</row><row y="2">2 -1 -1 3</row></placement>)"
        R"(<solution>0 1 1 0 2 1 1 3 1 2 3 1</solution></data></puzzle>)";

    void SetUp() override
    {
        TestHostFixture::SetUp();
        manager.end();
        manager.setOpenGLView(&engine::GLView::shared());
        setWindow(engine::SizeF{kWidth, kHeight});
        // Cached by the first call of the process: every test of this program sees the factor 1.
        ASSERT_EQ(ZTGenGuiUtils::getZoomFactor(), 1);
        files.setWritablePath(directory.path());
        ASSERT_TRUE(files.createDirectories(dataDir));
        engine::UserDefaults::shared().reset();  // the store of this test's writable directory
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
        engine::Clock::release();
        TestHostFixture::TearDown();
    }

    void setWindow(engine::SizeF size)
    {
        manager.setFrameSize(size);
        manager.setDesignResolutionSize(size, engine::ResolutionPolicy::ShowAll);
    }
    // Opens the puzzle with the save bridges ("0 1 1": one bridge 0-1; none: no save) and the view
    // state text (none: no file) in its data directory.
    ZTGenPuzzle* open(const char* bridges = nullptr, const char* gui = nullptr, int index = 3, int volumeSize = 10)
    {
        EXPECT_TRUE(files.writeFileAtomically(dataDir + "/pzf.xml", kPuzzle));
        files.removeFile(savePath());
        if (bridges)
            EXPECT_TRUE(files.writeFileAtomically(
                savePath(), std::string(R"(<?xml version="1.0"?><ssavn:save><header><time firstSave="2020-01-01T00:00:00Z")"
                                        R"( lastSave="x" total="10"/><flags solved="false"/><code familyRef="Kel")"
                                        R"( variantRef="Std" memberRef="m7" serial="0042"/></header><data><solution>)") +
                                bridges + "</solution></data></ssavn:save>"));
        files.removeFile(guiPath());
        if (gui)
            EXPECT_TRUE(files.writeFileAtomically(guiPath(), gui));
        return ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams::create(
            engine::String::create("KelStd0042"), engine::String::create(dataDir + "/pzf.xml"),
            engine::String::create(savePath()), engine::String::create("vol"), volumeSize, index));
    }
    ZTGenModelBoard* model() const { return ZTGenPuzzle::mainPuzzle()->getBoard(); }
    // The puzzle scene with the board, after its first layout.
    TestBoard* show()
    {
        engine::Scene* scene = engine::Scene::create();
        background = engine::LayerColor::create(engine::Rgb8{0, 0, 0}, 255);
        scene->addChild(background);
        board = TestBoard::create();
        scene->addChild(board.get());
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
    // One finger in view points (y down), frame size and design size being the same.
    void touch(engine::TouchPhase phase, int id, float x, float y) { manager.handleTouches(phase, 1, &id, &x, &y); }
    std::string savePath() const { return dataDir + "/save.xml"; }
    std::string guiPath() const { return dataDir + "/gui.xml"; }
    std::string guiText() const
    {
        std::string text;
        files.getStringFromFile(guiPath(), &text);
        return text;
    }
    void post(const char* event) { engine::NotificationCenter::shared().postNotification(event); }

    engine::SceneManager& manager = engine::SceneManager::shared();
    engine::FileUtils& files = engine::FileUtils::shared();
    TempDirectory directory;
    const std::string dataDir = directory.path() + "/kelvo/puzzles/KelStd00/KelStd0042";
    double now = 1000;
    engine::RefPtr<TestBoard> board;
    engine::LayerColor* background = nullptr;
};
