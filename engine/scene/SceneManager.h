// The scene manager: the GL view it draws into, the stack of scenes with the running one on top,
// the frame loop, and the scheduler, action manager and touch dispatcher every node uses.
// One per process, never destroyed. Depends on the render layer for drawing.
//
// Coordinates: the host reports touches in view pixels (y down, origin top left of the surface).
// View points are the same in the design resolution's units (y down); window points (y up,
// origin bottom left of the design area) are what nodes use.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/GLView.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

class Scene;

class SceneManager {
public:
    static SceneManager& shared();

    // The view the frames are drawn into; none until the application hands it over (then no
    // frame is drawn, and the window size is zero).
    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* view);
    // Resize through these rather than through the view itself, so that engine::windowSize()
    // follows at once: the view's frame in pixels and its design resolution.
    void setFrameSize(const SizeF& pixels);
    void setDesignResolutionSize(const SizeF& points, ResolutionPolicy policy);
    // The window size in points: the view's design resolution.
    SizeF getWinSize() const;
    // Pixels per point of the textures and shapes that scale with the screen density.
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    // The time the host should leave between frames, in seconds.
    double getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    // The switch of the frame-rate display; this engine draws no such display.
    bool isDisplayStats() const { return displayStats_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    // Draw calls of the last frame drawn.
    unsigned getDrawCalls() const;
    // Puts the GL state frames start from back, also where GL calls went behind the state
    // cache's back: the cache's defaults (blending on, no depth test) and the view's framebuffer.
    void setGLDefaultValues();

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
    // Cancels the fingers that are down and pops every scene, the bottom one too.
    void end();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }

    // Touches from the host: one phase for count fingers, their ids and view pixels.
    void handleTouches(TouchPhase phase, int count, const int* ids, const float* xs, const float* ys);

    // One frame: advance by the seconds since the last frame (0 for the first; after an idle
    // frame, the seconds since wakeUp, however long the host paused), draw the running scene
    // (with a view: cleared to black, window points projected onto the design area), drain the
    // autorelease pool. Returns needsFrame(); a frame that returns false is idle.
    bool mainLoop();
    // Whether the engine needs another frame soon: an action runs or a call is scheduled on a
    // node in the running scene, a finger is down, or the scene (or a texture) changed after the
    // last frame began. When not, frames may stop until the next input: they would all be alike.
    bool needsFrame() const;
    // Ends an idle spell: what needs time (a scheduled call, an action, a touch) came now. The
    // scheduler, the action manager and touch dispatch call it.
    void wakeUp();
    // The scheduler, then the actions, by delta seconds.
    void advance(float delta);

private:
    SceneManager() = default;
    void removeTopScene();
    void drawScene();

    GLView* view_ = nullptr;
    float contentScaleFactor_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    double lastFrameTime_ = -1;
    bool idle_ = false;             // the last frame needed no other
    double wokenAt_ = -1;           // when the first thing needing time came after it
    uint64_t drawnRevision_ = 0;    // the display revision the last frame showed

    std::vector<Scene*> scenes_;
    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
};

}  // namespace engine
