// The scene manager: sizes, the scene stack, touch entry and the frame.
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cfloat>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Window.h"
#include "engine/render/DisplayRevision.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace engine {

// Keeps a stack of retained scenes and turns host calls into frames. mainLoop measures the time
// passed, advances timers and actions by it, draws the top scene, then decides whether another
// frame is needed. Changes to the view or the stack bump the display revision, which needsFrame
// compares with the one last drawn, so they end an idle spell. Pushing and popping pair each
// scene's onEnter and onExit, so only the top scene runs.
SceneManager& SceneManager::shared()
{
    // Never destroyed: nodes released at exit still reach it.
    static SceneManager* manager = new SceneManager();
    return *manager;
}

void SceneManager::setOpenGLView(GLView* view)
{
    view_ = view;
    setWindowSize(getWinSize());
    DisplayRevision::bump();
}

void SceneManager::setFrameSize(const SizeF& pixels)
{
    // Without a view the size is dropped, not kept for a view set later.
    if (!view_)
        return;
    view_->setFrameSize(pixels);
    setWindowSize(getWinSize());
    DisplayRevision::bump();
}

void SceneManager::setDesignResolutionSize(const SizeF& points, ResolutionPolicy policy)
{
    if (!view_)
        return;
    view_->setDesignResolutionSize(points, policy);
    setWindowSize(getWinSize());
    DisplayRevision::bump();
}

SizeF SceneManager::getWinSize() const
{
    return view_ ? view_->getDesignResolutionSize() : SizeF{};
}

unsigned SceneManager::getDrawCalls() const
{
    return Renderer::shared().getLastFrameDrawCalls();
}

void SceneManager::setGLDefaultValues()
{
    if (!view_)
        return;
    Renderer::shared().flush();
    GLStateCache::invalidate();
    view_->bindFramebuffer();
}

PointF SceneManager::convertToGL(const PointF& viewPoint) const
{
    // With a height of 320, y 20 becomes 300; the same subtraction turns 300 back into 20.
    return PointF{viewPoint.x, getWinSize().height - viewPoint.y};
}

PointF SceneManager::convertFromPixels(const PointF& viewPixel) const
{
    if (!view_)
        return viewPixel;
    // The design area is centred in the frame: its gap at the top equals the one at the bottom.
    SizeF frame = view_->getFrameSize();
    SizeF design = view_->getDesignResolutionSize();
    // A 1000x600 frame with a 400x300 design at scale 2 has gaps of 100 and 0, so pixel (300, 100)
    // becomes point (100, 50).
    float left = (frame.width - design.width * view_->getScaleX()) / 2;
    float top = (frame.height - design.height * view_->getScaleY()) / 2;
    return PointF{(viewPixel.x - left) / view_->getScaleX(), (viewPixel.y - top) / view_->getScaleY()};
}

bool SceneManager::runWithScene(Scene* scene)
{
    if (!scene || !scenes_.empty())
        return false;
    pushScene(scene);
    return true;
}

void SceneManager::pushScene(Scene* scene)
{
    if (!scene || std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end())
        return;
    if (Scene* below = getRunningScene())
        below->onExit();
    scene->retain();
    scenes_.push_back(scene);
    DisplayRevision::bump();
    // Entered only once it is on the stack, so getRunningScene already returns it inside onEnter.
    scene->onEnter();
}

void SceneManager::removeTopScene()
{
    // Callers make sure the stack is not empty.
    Scene* top = scenes_.back();
    scenes_.pop_back();
    DisplayRevision::bump();
    // Scenes that were covered by another have had their onExit already. Popping C and B off A, B,
    // C calls onExit on C only, but cleans up both.
    if (top->isRunning())
        top->onExit();
    top->cleanup();
    top->release();
}

void SceneManager::popScene()
{
    if (scenes_.empty())
        return;
    removeTopScene();
    if (Scene* below = getRunningScene())
        below->onEnter();
}

void SceneManager::popToRootScene()
{
    if (scenes_.size() < 2)
        return;
    while (scenes_.size() > 1)
        removeTopScene();
    // Entered once, after the loop, so the scenes in between never run again on the way down.
    scenes_.back()->onEnter();
}

void SceneManager::end()
{
    // Fingers are cancelled while the scenes are still on the stack and retained.
    touchDispatcher_.cancelAll();
    while (!scenes_.empty())
        removeTopScene();
}

void SceneManager::handleTouches(TouchPhase phase, int count, const int* ids, const float* xs, const float* ys)
{
    if (count <= 0 || !ids || !xs || !ys)
        return;
    wakeUp();
    std::vector<std::pair<int, PointF>> fingers;
    for (int i = 0; i < count; ++i)
        fingers.emplace_back(ids[i], convertFromPixels(PointF{xs[i], ys[i]}));
    // These points still have y down; convertToGL is not applied here.
    touchDispatcher_.dispatch(phase, fingers);
}

void SceneManager::advance(float delta)
{
    scheduler_.update(delta);
    actionManager_.update(delta);
}

bool SceneManager::mainLoop()
{
    double now = Clock::now();
    // A clock going back is no time; one leaping beyond what a float holds, the most it holds.
    // After an idle frame the host may have paused for long: only what came since needs time.
    double since = !idle_ ? lastFrameTime_ : wokenAt_ >= 0 ? wokenAt_ : now;
    // Last frame at 10.0 and idle, woken at 25.0, now 25.016: 0.016 seconds pass, not 15.016. Idle
    // and never woken gives 0.
    double passed = lastFrameTime_ < 0 ? 0 : std::clamp(now - since, 0.0, double{FLT_MAX});
    float delta = static_cast<float>(passed);
    lastFrameTime_ = now;
    setWindowSize(getWinSize());  // also after sizes set on the view directly
    advance(delta);
    // Taken after advancing and before drawing: this frame shows what the callbacks changed, while
    // a change made during drawing asks for another frame.
    drawnRevision_ = DisplayRevision::current();
    drawScene();
    AutoreleasePool::shared().drain();
    idle_ = !needsFrame();
    // wakeUp may have set this while idle_ was still true; a time left here would stop it from
    // recording the next wake.
    wokenAt_ = -1;
    return !idle_;
}

void SceneManager::wakeUp()
{
    if (idle_ && wokenAt_ < 0)
        wokenAt_ = Clock::now();
}

bool SceneManager::needsFrame() const
{
    return actionManager_.hasRunningActions() || scheduler_.hasRunningTimers() || touchDispatcher_.hasTouches() ||
           DisplayRevision::current() != drawnRevision_;
}

void SceneManager::drawScene()
{
    if (!view_)
        return;
    Renderer& renderer = Renderer::shared();
    renderer.beginFrame(RgbaF{0, 0, 0, 1});
    MatrixStack& matrices = MatrixStack::shared();
    matrices.reset();
    SizeF size = getWinSize();
    // Depths outside -1024 to 1024 are clipped.
    matrices.load(MatrixMode::Projection, glm::ortho(0.0f, size.width, 0.0f, size.height, -1024.0f, 1024.0f));
    if (Scene* scene = getRunningScene())
        scene->visit();
    renderer.endFrame();
}

}  // namespace engine
