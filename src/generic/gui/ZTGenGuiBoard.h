// ZTGenGuiBoard: the genre-independent board layer of the open puzzle: cells to layer points in
// four orientations, zoom and pan within their limits, the touch recogniser, the solved overlay's
// entry points and the per-puzzle view state "gui.xml". Abstract: the product board supplies the
// cell size, the drawing and the gesture hooks. On the engine's scene, the open puzzle and pugixml.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "generic/gui/ZTGenGuiCursor.h"
#include "generic/model/ZTGenModelBoard.h"
#include "generic/model/ZTGenModelPosition.h"

class ZTGenPuzzle;

class ZTGenGuiBoard : public engine::Layer {
public:
    // Classification of the latest two-finger movement.
    enum MultiTouchKind { None = 0, Pan = 1, Pinch = 2, Rotate = 3 };
    // The least of every zoom limit: a window narrower than the margins, or a solved square
    // smaller than its spacing, puts the limits at or below zero, where the board would vanish
    // or turn over.
    static constexpr float kLeastZoom = 0.01f;

    ~ZTGenGuiBoard() override;

    // Hidden and deaf to touches until the first layout, which it schedules for the next frame.
    bool init() override;

    // One finger at a time from the dispatcher; a cancel is handled as an end.
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    virtual ZTGenModelBoard* getModelBoard() const { return modelBoard; }
    // The upper-left corner of the grid in layer points.
    virtual engine::PointF getCellsOrigin() const { return cellsOrigin; }
    virtual int getBottomInset() const { return bottomInset; }
    virtual void setBottomInset(int inset) { bottomInset = inset; }
    // Re-layout for a new window size, keeping a default zoom at the new window's default.
    virtual void rotateBoardToOrientation();
    // Every notification-centre observer whose target is the layer.
    virtual void removeAllObservers();
    virtual bool getIsAutoPencilmarksModeOn() { return false; }
    virtual bool getIsAssistantHintDisplayed() { return false; }
    virtual engine::SizeF getWinSize();
    // The board's window rectangle: position, and the whole-point board size times the scale, less 1.
    virtual engine::RectF getBoardFrame();
    virtual engine::SizeF getBoardSize();
    // Integer points at zoom 1.
    virtual int getCellSize() = 0;
    virtual float getMinZoom();
    virtual float getInitialZoom();
    virtual float getMaxZoom();
    virtual float getZoomFactorForWinSize(engine::SizeF size);
    virtual float getMinZoomForWinSize(engine::SizeF size);
    // The board fits the window with the margin on every side.
    virtual float getInitialZoomForWinSize(engine::SizeF size);
    virtual float getMaxZoomForWinSize(engine::SizeF size);
    // The square a solved board occupies while the overlay is shown.
    virtual engine::RectF getBoardCongratulationsBoundsForWinSize(engine::SizeF size);
    // Only for the open puzzle: removes an earlier overlay, refuses touches, builds the overlay.
    virtual void showCongratulations(ZTGenPuzzle* puzzle);
    // Removes the overlay and takes touches again.
    virtual void clearCongratulations();
    virtual void onSolvedPuzzleClicked();
    virtual void onNextPuzzleClicked();
    virtual void onPrevPuzzleClicked();
    // Reads "Settings-ShowTime" and shows or hides the overlay's play time.
    virtual void updatePreferences();
    // The first layout: view state, overlay, visible, touches, NOTIFY_SYSTEM_PUZZLE_LOADED.
    virtual void initializeGui();
    virtual void clear();
    virtual void solve();
    // The view state from a "gui" element, into the zoom and pan limits.
    virtual void loadGuiData(pugi::xml_node node);
    virtual void saveGuiData(pugi::xml_node node);
    // Default zoom, cursor in the centre cell, and saved.
    virtual void resetGuiData();
    // The anchor is a layer point whose window position stays fixed. With actions, the scale-to
    // and move-to are appended there instead of changing the layer. Returns the scale applied.
    virtual float zoom(float scale, engine::PointF anchor);
    virtual float zoom(float scale, engine::PointF anchor, engine::Array* actions);
    virtual float zoom(float scale, engine::PointF anchor, engine::Array* actions, engine::SizeF winSize);
    // The position clamped into the pan limits for the scale (a solved board: into the solved square).
    virtual void pan(engine::PointF position, engine::Array* actions);
    virtual void pan(engine::PointF position, engine::Array* actions, float scale);
    virtual void pan(engine::PointF position, engine::Array* actions, float scale, engine::SizeF winSize);
    // Moves the cursor by delta within the cell centres and selects the cell under it.
    virtual void refreshCursorLocation(engine::PointF delta);
    virtual void snapCursor() {}
    // Gesture hooks, called by the recogniser with layer points.
    virtual bool handleBeginGesture(engine::PointF point) = 0;
    virtual bool handleDragGesture(engine::PointF point) = 0;
    virtual bool handlePressGesture(engine::PointF point) = 0;
    virtual bool handleTapGesture(engine::PointF point) = 0;
    virtual bool handleEndGesture(engine::PointF point) = 0;
    // False refuses the second finger.
    virtual bool handleMultiBeginGesture(engine::PointF point);
    // Zooms by the factor around the pinch's anchor.
    virtual bool handleZoomGesture(engine::PointF point, float factor);
    // Pans by the movement in window points.
    virtual bool handlePanGesture(engine::PointF point, engine::PointF delta);
    // Animates the zoom to the scale around the pinch's anchor, unless an animation runs.
    virtual bool handleTapZoomGesture(engine::PointF point, float scale);
    virtual bool handleMultiEndGesture(engine::PointF point);
    virtual void detectedTapGesture(engine::PointF) {}
    virtual void detectedPressGesture(engine::PointF) {}
    virtual void detectedDragGesture(engine::PointF) {}
    // The cell under a layer point, a new autoreleased position; outside the grid off the board.
    virtual ZTGenModelPosition* getCellPositionAt(engine::PointF point);
    virtual ZTGenModelPosition* getCursorPositionAt(engine::PointF point);
    // Negative off the grid.
    virtual int getCellIndexAt(engine::PointF point);
    // The lower-left corner of the cell square under the point, the same in every orientation.
    virtual engine::PointF getCellAnchorAt(engine::PointF point);
    virtual engine::PointF getCellCenterAt(engine::PointF point);
    virtual engine::PointF getCellAnchorByPosition(const ZTGenModelPosition* position);
    virtual engine::PointF getCellAnchorByIndex(int index);
    virtual engine::PointF getCellCenterByPosition(const ZTGenModelPosition* position);
    virtual engine::PointF getCellCenterByIndex(int index);
    virtual bool getIsPointOnBoard(engine::PointF point);
    virtual void onPuzzleReloading(engine::Object* sender);

    // Observers of the notification centre.
    void onClosing(engine::Object* sender);
    void onPreferencesChanged(engine::Object* sender);
    void onPuzzleChanged(engine::Object* sender);
    void scheduleInitializeGui(float dt);
    // Restores "gui.xml", or sets up and writes the default state when it is missing or broken.
    void loadGuiDataFromXML();
    // A stored scale within the file's rounding of a zoom limit or the default zoom is that zoom.
    float storedScale(float scale);
    // Writes "gui.xml" atomically; a failed write keeps the old file and is logged.
    void saveGuiDataToXML();
    void resetGuiDataAndSaveToXML();
    // Classifies the latest two-finger movement into multiTouchKind.
    void analyzeTouches();
    // The long-press timer fired.
    void longPressEnded(float dt);
    void onTapZoomAnimationEnded();

    ZTGenGuiCursor* getCursor() const { return cursor; }
    // Retains the cursor; adding it to the layer is the caller's.
    void setCursor(ZTGenGuiCursor* newCursor) { cursor = newCursor; }
    const engine::RectF& getCursorBounds() const { return cursorBounds; }
    void setCursorBounds(const engine::RectF& bounds) { cursorBounds = bounds; }
    engine::PointF getCellsOffset() const { return cellsOffset; }
    void setCellsOffset(engine::PointF offset) { cellsOffset = offset; }
    int getOrientation() const { return orientation; }
    void setOrientation(int value) { orientation = value; }
    bool getShowTime() const { return showTime; }
    bool getIsAtDefaultZoom() const { return isAtDefaultZoom; }

    // Tuning, which the product board sets after the layer's init.
    float getMargin() const { return margin; }
    void setMargin(float value) { margin = value; }
    void setMaxZoom(float phone, float tablet)
    {
        maxZoomPhone = phone;
        maxZoomTablet = tablet;
    }
    void setMinCellSize(float phone, float tablet)
    {
        minCellSizePhone = phone;
        minCellSizeTablet = tablet;
    }
    float getPressSlop() const { return pressSlop; }
    void setPressSlop(float value) { pressSlop = value; }
    float getTapSlop() const { return tapSlop; }
    void setTapSlop(float value) { tapSlop = value; }
    double getTapTime() const { return tapTime; }
    void setTapTime(double seconds) { tapTime = seconds; }
    double getLongPressDelay() const { return longPressDelay; }
    // 0 or less disables the long press.
    void setLongPressDelay(double seconds) { longPressDelay = seconds; }

    // Read-only views of the recogniser's state, for the product board and for tests.
    bool getIsGestureActive() const { return isGestureActive; }
    bool getIsZooming() const { return isZooming; }
    bool getIsPanning() const { return isPanning; }
    bool getIsLongPressPending() const { return isLongPressPending; }
    int getMultiTouchKind() const { return multiTouchKind; }
    float getPinchFactor() const { return pinchFactor; }
    engine::PointF getGestureAnchor() const { return gestureAnchor; }
    engine::PointF getZoomAnchor() const { return zoomAnchor; }

protected:
    ZTGenGuiBoard() = default;

    // A view point as a layer point.
    engine::PointF layerPointOfView(engine::PointF viewPoint) const;
    // The path of "gui.xml" of the open puzzle; empty when it has no data directory.
    std::string getGuiDataPath() const;
    // The zoom a board takes when it is reset: the minimum when solved, else the initial one.
    float getDefaultZoomForWinSize(engine::SizeF size);
    // From a cell's lower-left corner to its centre.
    engine::PointF getHalfCell();
    // Seconds of an animated zoom or pan: longer into the solved square.
    float getAnimationSeconds() const;
    // Solved, and the scale within 0.001 of the minimum zoom.
    bool getIsShrunkIntoSolvedSquare();
    void cancelLongPress();
    // Puts the cursor at the point, if there is one.
    void placeCursor(engine::PointF point);
    engine::PointF getCursorPosition() const;

    engine::RefPtr<ZTGenGuiCursor> cursor;
    engine::RectF cursorBounds;
    engine::PointF cellsOffset;
    int orientation = 0;
    bool showTime = true;
    bool isAtDefaultZoom = true;
    float margin = 20;
    float maxZoomPhone = 2.4f;
    float maxZoomTablet = 3;
    float minCellSizePhone = 17;
    float minCellSizeTablet = 23;
    engine::RefPtr<ZTGenModelBoard> modelBoard;
    engine::PointF cellsOrigin;
    int bottomInset = 0;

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

private:
    // The first layout has run.
    bool isGuiInitialized = false;
};
