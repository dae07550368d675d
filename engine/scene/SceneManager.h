// The scene manager: the drawing surface's size and the design resolution fitted into it, the
// stack of scenes with the running one on top, the frame loop, and the scheduler, action manager
// and touch dispatcher every node uses. One per process, never destroyed.
//
// Coordinates: the host reports touches in view pixels (y down, origin top left of the surface).
// View points are the same in the design resolution's units (y down); window points (y up,
// origin bottom left of the design area) are what nodes use.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

class Scene;

enum class ResolutionPolicy {
    NoBorder,  // the design area covers the whole surface, cropped on one axis
    ShowAll,   // the whole design area is visible, with borders on one axis
};

class SceneManager {
public:
    static SceneManager& shared();

    // The drawing surface, in pixels. Until a design resolution is set, the design area is the
    // whole surface at one point per pixel.
    void setFrameSize(const SizeF& pixels);
    const SizeF& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(const SizeF& points, ResolutionPolicy policy);
    const SizeF& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The window size in points: the design resolution.
    const SizeF& getWinSize() const { return designSize_; }
    // Pixels per design point on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lies on the surface, in pixels from its lower left corner.
    RectF getViewport() const;
    // Pixels per point of the textures and shapes that scale with the screen density.
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    // The time the host should leave between frames, in seconds.
    double getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    // The switch of the frame-rate display; this engine draws no such display.
    bool isDisplayStats() const { return displayStats_; }
    void setDisplayStats(bool display) { displayStats_ = display; }

    // View point (y down) to window point (y up).
    PointF convertToGL(const PointF& viewPoint) const;
    // View pixel to view point.
    PointF convertFromPixels(const PointF& viewPixel) const;

    // The top of the stack, or none.
    Scene* getRunningScene() const { return scenes_.empty() ? nullptr : scenes_.back(); }
    int getSceneCount() const { return static_cast<int>(scenes_.size()); }
    // Starts with the first scene; refused (false) while there is a scene already.
    bool runWithScene(Scene* scene);
    // The new scene runs at once; the one below leaves the running scene but stays on the stack.
    // A scene that is on the stack already is refused.
    void pushScene(Scene* scene);
    // The top scene leaves and is cleaned up and released; the one below runs again.
    void popScene();
    // Pops every scene above the bottom one.
    void popToRootScene();
    // Pops every scene, the bottom one too.
    void end();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }

    // Touches from the host: one phase for count fingers, their ids and view pixels.
    void handleTouches(TouchPhase phase, int count, const int* ids, const float* xs, const float* ys);

    // One frame: advance by the seconds since the last frame (0 for the first), draw the
    // running scene, drain the autorelease pool.
    void mainLoop();
    // The scheduler, then the actions, by delta seconds.
    void advance(float delta);

private:
    SceneManager() = default;
    void updateScale();
    void removeTopScene();

    SizeF frameSize_;
    SizeF designSize_;
    bool hasDesignResolution_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float contentScaleFactor_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    double lastFrameTime_ = -1;

    std::vector<Scene*> scenes_;
    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
};

}  // namespace engine
