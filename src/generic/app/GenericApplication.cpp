// GenericApplication: launch, the puzzle scene, and the background and foreground handlers.
#include "generic/app/GenericApplication.h"

#include <algorithm>

#include "engine/base/NotificationCenter.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "generic/gui/ZTGenGuiBoard.h"
#include "generic/host/HostCalls.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelUpdateNotification.h"
#include "generic/puzzle/ZTGenPuzzle.h"

namespace {

const char* const backgroundColorName = "mode_family_mid_black_color";

engine::Rgb8 backgroundColor()
{
    return engine::rgb8FromPacked(static_cast<uint32_t>(getColorFromResource(backgroundColorName)));
}

}  // namespace

bool GenericApplication::didFinishLaunching()
{
    engine::SceneManager& manager = engine::SceneManager::shared();
    manager.setOpenGLView(&engine::GLView::shared());
    const engine::SizeF frame = engine::GLView::shared().getFrameSize();
    manager.setContentScaleFactor(1);
    manager.setDesignResolutionSize(frame, engine::ResolutionPolicy::NoBorder);
    manager.setDisplayStats(false);
    manager.setAnimationInterval(0.025);
    isForeground = true;
    return true;
}

void GenericApplication::didEnterBackground()
{
    if (ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle())
        puzzle->setPlayTimePaused(true);
    // Written even when nothing changed: the host may never bring the application back. The
    // event's object goes with the post rather than with the frame, as its sender, the
    // application, need not outlive the frame.
    engine::RefPtr<ZTGenModelUpdateNotification> closing =
        engine::makeObject<ZTGenModelUpdateNotification>(NOTIFY_SYSTEM_APP_CLOSING, this, -1, nullptr, nullptr);
    if (closing)
        engine::NotificationCenter::shared().postNotification(NOTIFY_SYSTEM_APP_CLOSING, closing);
    isForeground = false;
}

void GenericApplication::willEnterForeground()
{
    if (guiBoardScene) {
        // The host's colours may have followed a change of its appearance meanwhile.
        if (auto* background = dynamic_cast<engine::LayerColor*>(guiBoardScene->getChildByTag(kBackgroundTag)))
            background->setColor(backgroundColor());
        if (darkOverlayAlpha >= 0) {
            if (engine::Node* overlay = guiBoardScene->getChildByTag(kDarkOverlayTag))
                overlay->setVisible(getIsDarkmode());
        }
    }
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    if (puzzle && puzzle->getBoard())
        puzzle->setPlayTimePaused(puzzle->getBoard()->getIsSolved());
    isForeground = true;
}

void GenericApplication::loadPuzzle(const std::string& puzzleId, const std::string& volumeId, int puzzleIndex,
                                    int volumeSize)
{
    engine::SceneManager& manager = engine::SceneManager::shared();
    // The outgoing board must not react to the events of the incoming puzzle.
    if (ZTGenGuiBoard* board = findGuiBoard(manager.getRunningScene()))
        board->removeAllObservers();

    std::string dataDir;
    if (!ZTAppUtils::getDataDir(puzzleId, &dataDir)) {
        // getDataDir has said why.
        ZTGenPuzzle::closePuzzle();
    } else {
        ZTGenPuzzle* puzzle = ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams::create(
            engine::String::create(puzzleId), engine::String::create(dataDir + "/pzf.xml"),
            engine::String::create(dataDir + "/save.xml"), engine::String::create(volumeId), volumeSize, puzzleIndex));
        // A puzzle that did not load whole could not be saved: playing it would lose every move.
        if (!puzzle->getLoadResult()) {
            engine::logMessage(engine::LogPriority::Error, ZTAppUtils::getLogTag(),
                               "loadPuzzle: puzzle \"%s\" did not load; none is open", puzzleId.c_str());
            ZTGenPuzzle::closePuzzle();
        }
    }

    manager.popToRootScene();
    guiBoardScene = ZTGenPuzzle::mainPuzzle() ? createGuiBoardScene() : nullptr;
    if (guiBoardScene)
        manager.pushScene(guiBoardScene);
}

engine::Scene* GenericApplication::createGuiBoardScene()
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(createBackgroundLayer(), kBackgroundTag, kBackgroundTag);
    scene->addChild(createGuiBoard(), kBoardTag, kBoardTag);
    if (darkOverlayAlpha >= 0) {
        engine::LayerColor* overlay =
            engine::LayerColor::create(engine::Rgb8{0, 0, 0}, static_cast<uint8_t>(std::min(darkOverlayAlpha, 255)));
        overlay->setBlendFunc(engine::BlendFunc::straightAlpha());
        overlay->setVisible(getIsDarkmode());
        scene->addChild(overlay, kDarkOverlayTag, kDarkOverlayTag);
    }
    return scene;
}

ZTGenGuiBoard* GenericApplication::findGuiBoard(const engine::Node* scene)
{
    if (!scene)
        return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* board = dynamic_cast<ZTGenGuiBoard*>(child))
            return board;
    }
    return nullptr;
}

engine::LayerColor* GenericApplication::createBackgroundLayer()
{
    engine::LayerColor* layer = engine::LayerColor::create(backgroundColor(), 255);
    // On the cleared black frame this is the colour itself.
    layer->setBlendFunc(engine::BlendFunc{engine::BlendOneMinusDstColor, engine::BlendZero});
    return layer;
}
