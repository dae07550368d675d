// TouchRecogniser: one finger makes begin, drag, long press and tap for the board's hooks; two
// fingers pan and pinch-zoom through the zoom and pan hooks. Times come from the engine's clock,
// the long press from the layer's scheduler. On the engine's touches, scheduler and actions.
//
// The dispatcher hands over one touch at a time, so the recogniser keeps the two fingers it
// claimed itself. A finger's first move re-bases its start point and its length (the platform's
// own touch slop) is taken off the tap radii. Two-finger moves are classified by their smoothed
// translation, radial and rotation parts; only a pinch that leaves the dead zone zooms, and while
// the fingers move without pinching the factor is held by moving the base distance instead.
// The dispatcher hands over one finger's move at a time, so a two-finger move arrives as two
// calls; the pan counts each finger's movement since the last call, never twice.
#include <cmath>

#include "engine/platform/Clock.h"
#include "engine/scene/SceneManager.h"
#include "generic/gui/TouchRecogniser.h"
#include "generic/gui/ZTGenGuiUtils.h"

using engine::PointF;

namespace {

constexpr const char* kLongPressKey = "longPressEnded";
constexpr float kTapCandidateCells = 0.7f;
constexpr float kTapCells = 0.5f;
constexpr float kSmoothing = 0.6f;
constexpr float kTranslationWeight = 0.5f;
constexpr float kRadialWeight = 2;
constexpr float kRotationWeight = 0.5f;
constexpr float kDominance = 1.4f;
constexpr float kPinchDeadZone = 8;

float distance(PointF a, PointF b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

PointF midpoint(PointF a, PointF b)
{
    return PointF{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

PointF difference(PointF a, PointF b)
{
    return PointF{a.x - b.x, a.y - b.y};
}

bool dominates(float a, float b)
{
    return b == 0 || a / b > kDominance;
}

PointF windowPointOfView(PointF viewPoint)
{
    return engine::SceneManager::shared().convertToGL(viewPoint);
}

}  // namespace

void TouchRecogniser::start(ZTGenModelBoard* board, float cellSizeAtOne, const BoardTuning& tuning, float density)
{
    model = board;
    cellSize = cellSizeAtOne;
    pressSlop = tuning.pressSlop * density;
    tapSlop = tuning.tapSlop * density;
    tapTime = tuning.tapTime;
    longPressDelay = tuning.longPressDelay;
    isZooming = false;
    isPanning = false;
    isGestureActive = false;
}

bool TouchRecogniser::isSolved() const
{
    return model->getIsSolved();
}

PointF TouchRecogniser::layerPointOfView(PointF viewPoint) const
{
    return layer.convertToNodeSpace(windowPointOfView(viewPoint));
}

PointF TouchRecogniser::getCursorPosition() const
{
    return cursor ? cursor->getPosition() : PointF{};
}

void TouchRecogniser::placeCursor(PointF point)
{
    if (cursor)
        cursor->setPosition(point);
}

void TouchRecogniser::cancelLongPress()
{
    layer.unschedule(kLongPressKey);
    isLongPressPending = false;
}

bool TouchRecogniser::touchBegan(engine::Touch* touch)
{
    if (!model)
        return false;
    if (isSolved())
        return true;
    if (secondTouch || touch == firstTouch.get() || layer.getNumberOfRunningActions() > 0)
        return false;
    const double now = engine::Clock::now();
    if (!firstTouch) {
        isTapCandidate = true;
        firstTouch = touch;
        firstTouchTime = now;
        firstTouchStart = firstTouchLast = touch->getLocationInView();
        firstTouchSlop = 0;
        isGestureActive = delegate.handleBeginGesture(layerPointOfView(firstTouchStart));
        if (longPressDelay > 0) {
            layer.scheduleOnce(kLongPressKey, [this](float dt) { longPressEnded(dt); }, static_cast<float>(longPressDelay));
            isLongPressPending = true;
        }
    } else {
        if (!delegate.handleMultiBeginGesture(getCursorPosition()))
            return false;
        firstTouchTime = now;
        firstTouchStart = firstTouch->getLocationInView();
        firstTouchSlop = 0;
        isPanning = false;
        secondTouch = touch;
        secondTouchTime = now;
        secondTouchStart = secondTouchLast = touch->getLocationInView();
        secondTouchSlop = 0;
        cancelLongPress();
        multiTouchKind = None;
        smoothedTranslation = smoothedRadial = smoothedRotation = 0;
        pinchFactor = 1;
        pinchBaseDistance = distance(firstTouchStart, secondTouchStart);
        const bool ended = delegate.handleEndGesture(getCursorPosition());
        isGestureActive = isGestureActive && !ended;
    }
    gestureAnchor = layerPointOfView(firstTouchStart);
    return true;
}

void TouchRecogniser::touchMoved(engine::Touch* touch)
{
    // Touches swallowed while solved, or cut off by a closing, are not tracked.
    if (!model || isSolved() || !firstTouch || (touch != firstTouch.get() && touch != secondTouch.get()))
        return;
    const PointF c1 = firstTouch->getLocationInView();
    const PointF p1 = firstTouch->getPreviousLocationInView();
    const float cs = cellSize;
    if (isTapCandidate)
        isTapCandidate = distance(c1, firstTouchStart) <
                         std::min(pressSlop, cs * kTapCandidateCells * layer.getScale()) - firstTouchSlop;
    if (isLongPressPending && distance(c1, firstTouchStart) > pressSlop)
        cancelLongPress();

    if (!secondTouch) {
        if (firstTouchSlop == 0) {
            firstTouchSlop = distance(firstTouchStart, c1);
            firstTouchStart = c1;
        }
        if (isPanning) {
            delegate.handlePanGesture(getCursorPosition(), difference(windowPointOfView(c1), windowPointOfView(p1)));
        } else {
            const PointF d = difference(layerPointOfView(c1), layerPointOfView(p1));
            const PointF old = getCursorPosition();
            const bool dragging = isGestureActive && !isSolved();
            if (dragging) {
                const PointF clamped = ZTGenGuiUtils::boundPoint(PointF{old.x + d.x, old.y + d.y}, cursorBounds);
                if (clamped != old)
                    delegate.detectedDragGesture(clamped);
            }
            delegate.refreshCursorLocation(d);
            if (!isTapCandidate && isGestureActive && !isSolved() && getCursorPosition() != old)
                isGestureActive = delegate.handleDragGesture(getCursorPosition());
        }
        firstTouchLast = c1;
        return;
    }

    const PointF c2 = secondTouch->getLocationInView();
    if (firstTouchSlop > 0) {
        firstTouchStart = c1;
        secondTouchStart = c2;
        firstTouchSlop = 0;
    }
    if (c1 == firstTouchLast && c2 == secondTouchLast)
        return;
    analyzeTouches();
    isPanning = true;
    if (!isZooming && multiTouchKind == Pinch) {
        zoomAnchor = midpoint(layerPointOfView(c1), layerPointOfView(c2));
        const float spread = distance(c1, c2);
        const float deadZone = kPinchDeadZone * ZTGenGuiUtils::getZoomFactor();
        if (std::fabs(spread - pinchBaseDistance) > deadZone) {
            isZooming = true;
            // From the edge of the dead zone, so the zoom starts without a jump.
            pinchBaseDistance += pinchBaseDistance > spread ? -deadZone : deadZone;
        }
    }
    if (isGestureActive && !isSolved())
        isGestureActive = !delegate.handleEndGesture(getCursorPosition());
    // Fingers on one spot leave the factor as it is rather than collapse it to 0.
    const float spread = distance(c1, c2);
    if (isZooming && spread > 0 && pinchBaseDistance > 0) {
        zoomAnchor = midpoint(layerPointOfView(c1), layerPointOfView(c2));
        const float old = pinchFactor;
        if (multiTouchKind == Pinch)
            pinchFactor = spread / pinchBaseDistance;
        else
            pinchBaseDistance = spread / pinchFactor;
        delegate.handleZoomGesture(getCursorPosition(), pinchFactor / old);
    }
    if (isPanning && layer.getScale() >= delegate.getInitialZoom()) {
        // Measured from the locations last processed: the dispatcher moves one finger at a time,
        // and the other finger's previous location would count its last move once more.
        const PointF moved = difference(midpoint(c1, c2), midpoint(firstTouchLast, secondTouchLast));
        delegate.handlePanGesture(getCursorPosition(), PointF{moved.x, 0 - moved.y});
    }
    secondTouchLast = c2;
    firstTouchLast = c1;
}

void TouchRecogniser::analyzeTouches()
{
    if (!firstTouch || !secondTouch)
        return;
    const engine::Touch* fingers[] = {firstTouch.get(), secondTouch.get()};
    const PointF mid = midpoint(fingers[0]->getLocationInView(), fingers[1]->getLocationInView());
    PointF sum;
    float radial = 0;
    float rotation = 0;
    for (const engine::Touch* finger : fingers) {
        const PointF d = difference(finger->getLocationInView(), finger->getPreviousLocationInView());
        const PointF r = difference(finger->getLocationInView(), mid);
        const float length = std::hypot(r.x, r.y);
        const PointF u = length > 0 ? PointF{r.x / length, r.y / length} : PointF{};
        sum = PointF{sum.x + d.x, sum.y + d.y};
        radial += d.x * u.x + d.y * u.y;
        rotation += d.x * u.y - d.y * u.x;
    }
    smoothedTranslation = kSmoothing * smoothedTranslation + (1 - kSmoothing) * std::hypot(sum.x / 2, sum.y / 2);
    smoothedRadial = kSmoothing * smoothedRadial + (1 - kSmoothing) * radial / 2;
    smoothedRotation = kSmoothing * smoothedRotation + (1 - kSmoothing) * rotation / 2;
    const float t = kTranslationWeight * std::fabs(smoothedTranslation);
    const float r = kRadialWeight * std::fabs(smoothedRadial);
    const float q = kRotationWeight * std::fabs(smoothedRotation);
    if (dominates(t, r) && dominates(t, q))
        multiTouchKind = Pan;
    else if (dominates(r, t) && dominates(r, q))
        multiTouchKind = Pinch;
    else if (dominates(q, t) && dominates(q, r))
        multiTouchKind = Rotate;
    else
        multiTouchKind = None;
}

void TouchRecogniser::touchEnded(engine::Touch* touch)
{
    const double now = engine::Clock::now();
    const PointF end = touch->getLocationInView();
    if (firstTouch && touch == firstTouch.get()) {
        if (!secondTouch && !isSolved()) {
            const float cs = cellSize;
            if (now - firstTouchTime <= tapTime &&
                distance(firstTouchStart, end) < std::min(tapSlop, cs * kTapCells * layer.getScale()) - firstTouchSlop) {
                delegate.detectedTapGesture(gestureAnchor);
                if (delegate.getIsPointOnBoard(gestureAnchor)) {
                    placeCursor(delegate.getCellCenterAt(gestureAnchor));
                    delegate.handleTapGesture(gestureAnchor);
                }
            }
            delegate.handleEndGesture(getCursorPosition());
        }
        const bool hadSecond = secondTouch;
        firstTouch = secondTouch;
        firstTouchStart = secondTouchStart;
        firstTouchLast = secondTouchLast;
        firstTouchSlop = secondTouchSlop;
        firstTouchTime = 0;
        secondTouch = nullptr;
        if (hadSecond)
            delegate.handleMultiEndGesture(getCursorPosition());
    } else if (secondTouch && touch == secondTouch.get()) {
        if (!isSolved())
            delegate.handleMultiEndGesture(getCursorPosition());
        firstTouchTime = 0;
        secondTouch = nullptr;
    }
    cancelLongPress();
    isZooming = false;
    isGestureActive = false;
    isPanning = isPanning && firstTouch;
}

void TouchRecogniser::cancelTouches()
{
    // Each held while it ends: the end releases the recogniser's own reference.
    if (secondTouch)
        touchEnded(engine::RefPtr<engine::Touch>(secondTouch).get());
    if (firstTouch)
        touchEnded(engine::RefPtr<engine::Touch>(firstTouch).get());
}

void TouchRecogniser::longPressEnded(float)
{
    delegate.detectedPressGesture(gestureAnchor);
    if (!delegate.getIsPointOnBoard(gestureAnchor))
        return;
    placeCursor(delegate.getCellCenterAt(gestureAnchor));
    isLongPressPending = false;
    isGestureActive = delegate.handlePressGesture(gestureAnchor);
}
