// ZTGenGuiBoard: the genre-independent board layer of the open puzzle: cells to layer points in
// four orientations, zoom and pan within their limits, the solved overlay's entry points and the
// per-puzzle view state "gui.xml"; its TouchRecogniser calls the gesture hooks. Abstract: the
// product board supplies the cell size, its tuning, the drawing and the gesture hooks. On the
// engine's scene, the open puzzle and pugixml.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "generic/gui/BoardTuning.h"
#include "generic/gui/Orientation.h"
#include "generic/gui/TouchRecogniser.h"
#include "generic/gui/ZTGenGuiCursor.h"
#include "generic/model/ZTGenModelBoard.h"
#include "generic/model/ZTGenModelPosition.h"

class ZTGenPuzzle;

class ZTGenGuiBoard : public engine::Layer, private TouchRecogniser::Delegate {
public:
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
    virtual float getInitialZoom() override;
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
    virtual void refreshCursorLocation(engine::PointF delta) override;
    virtual void snapCursor() {}
    // Gesture hooks, called by the recogniser with layer points.
    virtual bool handleBeginGesture(engine::PointF point) override = 0;
    virtual bool handleDragGesture(engine::PointF point) override = 0;
    virtual bool handlePressGesture(engine::PointF point) override = 0;
    virtual bool handleTapGesture(engine::PointF point) override = 0;
    virtual bool handleEndGesture(engine::PointF point) override = 0;
    // False refuses the second finger.
    virtual bool handleMultiBeginGesture(engine::PointF point) override;
    // Zooms by the factor around the pinch's anchor.
    virtual bool handleZoomGesture(engine::PointF point, float factor) override;
    // Pans by the movement in window points.
    virtual bool handlePanGesture(engine::PointF point, engine::PointF delta) override;
    // Animates the zoom to the scale around the pinch's anchor, unless an animation runs.
    virtual bool handleTapZoomGesture(engine::PointF point, float scale);
    virtual bool handleMultiEndGesture(engine::PointF point) override;
    virtual void detectedTapGesture(engine::PointF) override {}
    virtual void detectedPressGesture(engine::PointF) override {}
    virtual void detectedDragGesture(engine::PointF) override {}
    // The cell under a layer point, a new autoreleased position; outside the grid off the board.
    virtual ZTGenModelPosition* getCellPositionAt(engine::PointF point);
    virtual ZTGenModelPosition* getCursorPositionAt(engine::PointF point);
    // Negative off the grid.
    virtual int getCellIndexAt(engine::PointF point);
    // The lower-left corner of the cell square under the point, the same in every orientation.
    virtual engine::PointF getCellAnchorAt(engine::PointF point);
    virtual engine::PointF getCellCenterAt(engine::PointF point) override;
    virtual engine::PointF getCellAnchorByPosition(const ZTGenModelPosition* position);
    virtual engine::PointF getCellAnchorByIndex(int index);
    virtual engine::PointF getCellCenterByPosition(const ZTGenModelPosition* position);
    virtual engine::PointF getCellCenterByIndex(int index);
    virtual bool getIsPointOnBoard(engine::PointF point) override;
    virtual void onPuzzleReloading(engine::Object* sender);
    // The product board's tuning, asked once by init; the layer's defaults unless overridden.
    virtual BoardTuning tuning() const { return BoardTuning{}; }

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
    void onTapZoomAnimationEnded();

    const BoardTuning& getTuning() const { return tuned; }
    float getMargin() const { return tuned.margin; }

    ZTGenGuiCursor* getCursor() const { return cursor; }
    // Keeps the cursor, for the board and its recogniser; adding it to the layer is the caller's.
    void setCursor(ZTGenGuiCursor* newCursor);
    const engine::RectF& getCursorBounds() const { return cursorBounds; }
    engine::PointF getCellsOffset() const { return cellsOffset; }
    void setCellsOffset(engine::PointF offset) { cellsOffset = offset; }
    Orientation getOrientation() const { return orientation; }
    void setOrientation(Orientation value) { orientation = value; }
    bool getShowTime() const { return showTime; }
    bool getIsAtDefaultZoom() const { return isAtDefaultZoom; }
    // The recogniser's state and thresholds.
    const TouchRecogniser& getTouches() const { return touches; }

protected:
    ZTGenGuiBoard() = default;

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
    // Puts the cursor at the point, if there is one.
    void placeCursor(engine::PointF point);
    engine::PointF getCursorPosition() const;

private:
    engine::RefPtr<ZTGenGuiCursor> cursor;
    engine::RectF cursorBounds;
    engine::PointF cellsOffset;
    Orientation orientation;
    bool showTime = true;
    bool isAtDefaultZoom = true;
    BoardTuning tuned;
    engine::RefPtr<ZTGenModelBoard> modelBoard;
    engine::PointF cellsOrigin;
    int bottomInset = 0;
    TouchRecogniser touches{*this, *this};
    // The first layout has run.
    bool isGuiInitialized = false;
};
