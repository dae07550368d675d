// The scene manager: sizes, the scene stack, touch entry and the frame.
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Window.h"
#include "engine/scene/Layer.h"

namespace engine {

SceneManager& SceneManager::shared()
{
    // Never destroyed: nodes released at exit still reach it.
    static SceneManager* manager = new SceneManager();
    return *manager;
}

void SceneManager::setFrameSize(const SizeF& pixels)
{
    frameSize_ = pixels;
    if (!hasDesignResolution_)
        designSize_ = pixels;
    updateScale();
}

void SceneManager::setDesignResolutionSize(const SizeF& points, ResolutionPolicy policy)
{
    if (points.width <= 0 || points.height <= 0)
        return;
    designSize_ = points;
    policy_ = policy;
    hasDesignResolution_ = true;
    updateScale();
}

void SceneManager::updateScale()
{
    scaleX_ = scaleY_ = 1;
    if (designSize_.width > 0 && designSize_.height > 0 && frameSize_.width > 0 && frameSize_.height > 0) {
        float x = frameSize_.width / designSize_.width;
        float y = frameSize_.height / designSize_.height;
        scaleX_ = scaleY_ = policy_ == ResolutionPolicy::NoBorder ? std::max(x, y) : std::min(x, y);
    }
    setWindowSize(designSize_);
}

RectF SceneManager::getViewport() const
{
    SizeF size{designSize_.width * scaleX_, designSize_.height * scaleY_};
    return RectF{PointF{(frameSize_.width - size.width) / 2, (frameSize_.height - size.height) / 2}, size};
}

PointF SceneManager::convertToGL(const PointF& viewPoint) const
{
    return PointF{viewPoint.x, designSize_.height - viewPoint.y};
}

PointF SceneManager::convertFromPixels(const PointF& viewPixel) const
{
    // The viewport is centred, so its gap at the top equals its gap at the bottom.
    RectF viewport = getViewport();
    return PointF{(viewPixel.x - viewport.origin.x) / scaleX_, (viewPixel.y - viewport.origin.y) / scaleY_};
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
    scene->onEnter();
}

void SceneManager::removeTopScene()
{
    Scene* top = scenes_.back();
    scenes_.pop_back();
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
    scenes_.back()->onEnter();
}

void SceneManager::end()
{
    while (!scenes_.empty())
        removeTopScene();
}

void SceneManager::handleTouches(TouchPhase phase, int count, const int* ids, const float* xs, const float* ys)
{
    if (count <= 0 || !ids || !xs || !ys)
        return;
    std::vector<std::pair<int, PointF>> fingers;
    for (int i = 0; i < count; ++i)
        fingers.emplace_back(ids[i], convertFromPixels(PointF{xs[i], ys[i]}));
    touchDispatcher_.dispatch(phase, fingers);
}

void SceneManager::advance(float delta)
{
    scheduler_.update(delta);
    actionManager_.update(delta);
}

void SceneManager::mainLoop()
{
    double now = Clock::now();
    float delta = lastFrameTime_ < 0 ? 0 : static_cast<float>(std::max(0.0, now - lastFrameTime_));
    lastFrameTime_ = now;
    advance(delta);
    if (Scene* scene = getRunningScene())
        scene->visit();
    AutoreleasePool::shared().drain();
}

}  // namespace engine
