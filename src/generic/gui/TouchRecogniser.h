// TouchRecogniser: the board layer's recogniser of gestures. One finger makes begin, drag, long
// press and tap; two fingers pan and pinch-zoom. It tells its board through the Delegate's hooks,
// each with its layer point passed in, and reads the scene only through the engine: the layer's
// transform, actions and scheduler, the cursor node, the board model's solved state.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "generic/gui/BoardTuning.h"
#include "generic/gui/ZTGenGuiCursor.h"
#include "generic/model/ZTGenModelBoard.h"

class TouchRecogniser {
public:
    // Classification of the latest two-finger movement.
    enum MultiTouchKind { None = 0, Pan = 1, Pinch = 2, Rotate = 3 };

    // The board's side: its gesture hooks and the few virtual operations of the board that a
    // gesture needs. Every point is a layer point.
    class Delegate {
    public:
        virtual bool handleBeginGesture(engine::PointF point) = 0;
        virtual bool handleDragGesture(engine::PointF point) = 0;
        virtual bool handlePressGesture(engine::PointF point) = 0;
        virtual bool handleTapGesture(engine::PointF point) = 0;
        virtual bool handleEndGesture(engine::PointF point) = 0;
        virtual bool handleMultiBeginGesture(engine::PointF point) = 0;
        virtual bool handleZoomGesture(engine::PointF point, float factor) = 0;
        virtual bool handlePanGesture(engine::PointF point, engine::PointF delta) = 0;
        virtual bool handleMultiEndGesture(engine::PointF point) = 0;
        virtual void detectedTapGesture(engine::PointF point) = 0;
        virtual void detectedPressGesture(engine::PointF point) = 0;
        virtual void detectedDragGesture(engine::PointF point) = 0;
        // Moves the cursor by the finger's movement, by the board's own rule.
        virtual void refreshCursorLocation(engine::PointF delta) = 0;
        virtual bool getIsPointOnBoard(engine::PointF point) = 0;
        virtual engine::PointF getCellCenterAt(engine::PointF point) = 0;
        // Below its initial zoom a board does not pan.
        virtual float getInitialZoom() = 0;

    protected:
        ~Delegate() = default;
    };

    // The recogniser of the layer, which is also its delegate; the layer outlives it.
    TouchRecogniser(engine::Layer& board, Delegate& hooks) : layer(board), delegate(hooks) {}
    TouchRecogniser(const TouchRecogniser&) = delete;
    TouchRecogniser& operator=(const TouchRecogniser&) = delete;

    // What a gesture reads: the model (solved or not), the cell size at zoom 1 and the tuning,
    // whose slops it scales by the density. Until then no touch is claimed.
    void start(ZTGenModelBoard* board, float cellSize, const BoardTuning& tuning, float density);
    // The cursor whose position the hooks get, once the board has one.
    void setCursor(ZTGenGuiCursor* newCursor) { cursor = newCursor; }
    // The rectangle the cursor stays in (the cell centres).
    void setCursorBounds(const engine::RectF& bounds) { cursorBounds = bounds; }

    // The layer's single touches; a cancel is handled as an end.
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    // Every tracked finger ends as cancelled, the second first.
    void cancelTouches();
    // Classifies the latest two-finger movement into multiTouchKind.
    void analyzeTouches();
    // The long-press timer fired.
    void longPressEnded(float dt);

    engine::PointF getCursorPosition() const;
    // Read-only views of the state, for the board and for tests.
    bool getIsGestureActive() const { return isGestureActive; }
    bool getIsZooming() const { return isZooming; }
    bool getIsPanning() const { return isPanning; }
    bool getIsLongPressPending() const { return isLongPressPending; }
    int getMultiTouchKind() const { return multiTouchKind; }
    float getPinchFactor() const { return pinchFactor; }
    engine::PointF getGestureAnchor() const { return gestureAnchor; }
    engine::PointF getZoomAnchor() const { return zoomAnchor; }
    // The thresholds in view points and seconds.
    float getPressSlop() const { return pressSlop; }
    float getTapSlop() const { return tapSlop; }
    double getTapTime() const { return tapTime; }
    double getLongPressDelay() const { return longPressDelay; }

private:
    bool isSolved() const;
    engine::PointF layerPointOfView(engine::PointF viewPoint) const;
    void cancelLongPress();
    void placeCursor(engine::PointF point);

    engine::Layer& layer;
    Delegate& delegate;
    engine::RefPtr<ZTGenModelBoard> model;
    engine::RefPtr<ZTGenGuiCursor> cursor;
    engine::RectF cursorBounds;
    float cellSize = 0;

    engine::RefPtr<engine::Touch> firstTouch;
    engine::RefPtr<engine::Touch> secondTouch;
    double firstTouchTime = 0;
    double secondTouchTime = 0;
    engine::PointF firstTouchStart;
    engine::PointF secondTouchStart;
    engine::PointF firstTouchLast;
    engine::PointF secondTouchLast;
    float firstTouchSlop = 0;
    float secondTouchSlop = 0;
    engine::PointF gestureAnchor;
    engine::PointF zoomAnchor;
    bool isGestureActive = false;
    bool isTapCandidate = false;
    bool isZooming = false;
    bool isPanning = false;
    int multiTouchKind = None;
    float smoothedTranslation = 0;
    float smoothedRadial = 0;
    float smoothedRotation = 0;
    float pinchBaseDistance = 0;
    float pinchFactor = 1;
    bool isLongPressPending = false;
    float pressSlop = 0;
    float tapSlop = 0;
    double tapTime = 0;
    double longPressDelay = 0;
};
