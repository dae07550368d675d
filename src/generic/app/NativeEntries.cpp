// The host's entries: the bridge's memory of the last puzzle parameters, the open-puzzle guard,
// the puzzle switch, the start and re-start of the engine on a (new) surface, the rotation, and
// the commands and queries. Everything runs on the engine's thread; nothing is locked.
#include "generic/app/NativeEntries.h"

#include <algorithm>

#include "engine/base/NotificationCenter.h"
#include "engine/platform/GLView.h"
#include "engine/platform/JniHelper.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/VolatileTextureList.h"
#include "engine/scene/SceneManager.h"
#include "generic/app/GenericApplication.h"
#include "generic/app/ZTChangeNotifier.h"
#include "generic/gui/ZTGenGuiBoard.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/puzzle/ZTGenPuzzle.h"

namespace {

std::string lastPuzzleId;
std::string lastVolumeId;
int lastPuzzleIndex = 0;
int lastVolumeSize = 0;
// Made by the first renderer init, never destroyed.
GenericApplication* application = nullptr;
// The root scene's colour layer, which must fill the window also while a puzzle scene covers it.
engine::RefPtr<engine::LayerColor> rootBackground;

// A null host string is the empty text.
std::string textFrom(JNIEnv* env, jstring text)
{
    std::string result;
    if (env)
        engine::JniHelper::getString(env, text, &result);
    return result;
}

jboolean toJava(bool value)
{
    return value ? JNI_TRUE : JNI_FALSE;
}

// Surface sizes the engine can draw into, whatever the host reports.
engine::SizeF surfaceSize(jint width, jint height)
{
    const int most = engine::GLView::kMaxPixelSide;
    return engine::SizeF{static_cast<float>(std::clamp<jint>(width, 1, most)),
                         static_cast<float>(std::clamp<jint>(height, 1, most))};
}

void post(const char* event, engine::Object* object = nullptr)
{
    engine::NotificationCenter::shared().postNotification(event, object);
}

// The open puzzle when it is the host's last one, else none.
ZTGenPuzzle* guardedPuzzle()
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    std::string id;
    return puzzle && puzzle->getPuzzleId(&id) && id == lastPuzzleId ? puzzle : nullptr;
}

ZTGenModelBoard* guardedBoard()
{
    ZTGenPuzzle* puzzle = guardedPuzzle();
    return puzzle ? puzzle->getBoard() : nullptr;
}

ZTGenGuiBoard* guardedGuiBoard()
{
    if (!guardedPuzzle() || !application)
        return nullptr;
    return GenericApplication::findGuiBoard(application->getGuiBoardScene());
}

// The guarded board's or board layer's answer; false, or the count's neutral -1, without one.
jboolean boardFlag(bool (ZTGenModelBoard::*query)() const)
{
    ZTGenModelBoard* board = guardedBoard();
    return toJava(board && (board->*query)());
}

jint boardCount(int (ZTGenModelBoard::*query)() const)
{
    ZTGenModelBoard* board = guardedBoard();
    return board ? (board->*query)() : -1;
}

jboolean layerFlag(bool (ZTGenGuiBoard::*query)())
{
    ZTGenGuiBoard* layer = guardedGuiBoard();
    return toJava(layer && (layer->*query)());
}

// Replaces whatever is shown by the host's last puzzle. The open puzzle writes its save, queue
// and view state first, so that no move made since the last save is lost with it. loadPuzzle
// pops the outgoing scene itself, once it has silenced the board layer there.
void openLastPuzzle()
{
    if (ZTGenPuzzle::mainPuzzle())
        post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    application->loadPuzzle(lastPuzzleId, lastVolumeId, lastPuzzleIndex, lastVolumeSize);
}

void reportPuzzleOpened()
{
    if (ZTChangeNotifier* notifier = ZTChangeNotifier::getShared())
        notifier->onPuzzleChanged(nullptr);
}

void setPuzzleParams(const std::string& puzzleId, const std::string& volumeId, int puzzleIndex, int volumeSize)
{
    lastPuzzleId = puzzleId;
    lastVolumeId = volumeId;
    lastPuzzleIndex = puzzleIndex;
    lastVolumeSize = volumeSize;
    // Before the engine runs, and in the background, the next renderer init opens the puzzle.
    if (!engine::SceneManager::shared().getRunningScene() || !application || !application->getIsForeground())
        return;
    if (guardedPuzzle())
        return;
    openLastPuzzle();
    reportPuzzleOpened();
}

void rendererRotate(jint width, jint height)
{
    engine::SceneManager& manager = engine::SceneManager::shared();
    engine::GLView* view = manager.getOpenGLView();
    const engine::SizeF size = surfaceSize(width, height);
    if (!view || view->getFrameSize() == size)
        return;
    manager.setFrameSize(size);
    manager.setDesignResolutionSize(size, engine::ResolutionPolicy::ShowAll);
    if (rootBackground)
        rootBackground->setContentSize(size);
    engine::Scene* scene = manager.getRunningScene();
    if (!scene)
        return;
    // A copy: a board may rearrange the scene while it re-lays itself out.
    const std::vector<engine::Node*> children = scene->getChildren();
    for (engine::Node* child : children) {
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child))
            layer->setContentSize(size);
        else if (auto* board = dynamic_cast<ZTGenGuiBoard*>(child))
            board->rotateBoardToOrientation();
    }
}

// The first start of the engine on the process's first surface.
void startEngine(const engine::SizeF& size)
{
    engine::GLView::shared().setFrameSize(size);
    application = createApplication();
    application->run();
    ZTChangeNotifier::createShared();
    engine::Scene* root = engine::Scene::create();
    rootBackground = GenericApplication::createBackgroundLayer();
    root->addChild(rootBackground);
    engine::SceneManager::shared().runWithScene(root);
}

// A new GL context after the surface was lost: every GL object of the old one is gone.
void restoreContext(jint width, jint height)
{
    engine::GLView::shared().ensureContext();
    engine::GLStateCache::invalidate();
    engine::ShaderCache::shared().reloadDefaultShaders();
    engine::DrawPrimitives::reset();
    engine::VolatileTextureList::shared().reloadAllTextures();
    post(engine::EventComeToForeground);
    engine::SceneManager::shared().setGLDefaultValues();
    rendererRotate(width, height);
    post(NOTIFY_SYSTEM_PUZZLE_RELOADING);
}

void rendererInit(jint width, jint height)
{
    if (!engine::SceneManager::shared().getOpenGLView())
        startEngine(surfaceSize(width, height));
    else
        restoreContext(width, height);
    if (!guardedPuzzle())
        openLastPuzzle();
    reportPuzzleOpened();
}

}  // namespace

std::string getPuzzleId()
{
    return lastPuzzleId;
}

ZTGenGuiBoard* getGuardedGuiBoard()
{
    return guardedGuiBoard();
}

extern "C" {

JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeSetPuzzleParams(JNIEnv* env, jobject,
                                                                                         jstring puzzleId,
                                                                                         jstring volumeId,
                                                                                         jint puzzleIndex,
                                                                                         jint volumeSize)
{
    setPuzzleParams(textFrom(env, puzzleId), textFrom(env, volumeId), puzzleIndex, volumeSize);
}

JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeUndo(JNIEnv*, jobject)
{
    post(NOTIFY_ACTION_UNDO);
}

JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeRedo(JNIEnv*, jobject)
{
    post(NOTIFY_ACTION_REDO);
}

JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeHasUndo(JNIEnv*, jobject)
{
    return boardFlag(&ZTGenModelBoard::hasUndo);
}

JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeHasRedo(JNIEnv*, jobject)
{
    return boardFlag(&ZTGenModelBoard::hasRedo);
}

JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeIsSolved(JNIEnv*, jobject)
{
    return boardFlag(&ZTGenModelBoard::getIsSolved);
}

JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeIsCleared(JNIEnv*, jobject)
{
    return boardFlag(&ZTGenModelBoard::getIsCleared);
}

JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeSolve(JNIEnv*, jobject)
{
    if (ZTGenModelBoard* board = guardedBoard())
        board->solve();
}

JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeRestart(JNIEnv*, jobject)
{
    if (ZTGenModelBoard* board = guardedBoard()) {
        board->clear();
        post(NOTIFY_ACTION_RESTART);
    }
}

JNIEXPORT jint JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeGetErrorsCount(JNIEnv*, jobject)
{
    return boardCount(&ZTGenModelBoard::getErrorsInPuzzle);
}

JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeShowErrors(JNIEnv*, jobject)
{
    post(NOTIFY_ACTION_CHECK_PUZZLE);
}

JNIEXPORT jint JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeGetNextMoveHintCategory(JNIEnv*, jobject)
{
    return boardCount(&ZTGenModelBoard::getNextMoveHintCategory);
}

JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeFixErrors(JNIEnv*, jobject)
{
    post(NOTIFY_ACTION_FIX_PUZZLE);
}

JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeShowAssistant(JNIEnv*, jobject,
                                                                                       jboolean show)
{
    post(NOTIFY_ACTION_SHOW_ASSISTANT, engine::Bool::create(show != JNI_FALSE));
}

JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeActionsShowed(JNIEnv*, jobject)
{
    post(NOTIFY_ACTIONS_SHOWED);
}

JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeSettingsChanged(JNIEnv*, jobject)
{
    post(NOTIFY_ACTION_PREFERENCES_CHANGED);
}

JNIEXPORT jlong JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeGetPlayTime(JNIEnv*, jobject)
{
    ZTGenPuzzle* puzzle = guardedPuzzle();
    return puzzle ? static_cast<jlong>(puzzle->getPlayTime()) : 0;
}

JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeSetBottomInset(JNIEnv*, jobject, jint inset)
{
    if (ZTGenGuiBoard* board = guardedGuiBoard())
        board->setBottomInset(inset);
}

JNIEXPORT jint JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeGetBottomInset(JNIEnv*, jobject)
{
    ZTGenGuiBoard* board = guardedGuiBoard();
    return board ? board->getBottomInset() : 0;
}

JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeGetIsAutoFillOn(JNIEnv*, jobject)
{
    return layerFlag(&ZTGenGuiBoard::getIsAutoPencilmarksModeOn);
}

JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeGetIsAssistantHintDisplayed(JNIEnv*,
                                                                                                        jobject)
{
    return layerFlag(&ZTGenGuiBoard::getIsAssistantHintDisplayed);
}

JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenAppUtils_isRuntimeArch64(JNIEnv*, jobject)
{
    static_assert(sizeof(void*) == 8,
                  "libkelvo is 64-bit only: the supported Android ABIs are arm64-v8a and x86_64");
    return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    rendererInit(width, height);
}

JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeOnSurfaceChanged(JNIEnv*, jclass, jint width,
                                                                                      jint height)
{
    rendererRotate(width, height);
}

}  // extern "C"
