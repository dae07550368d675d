// ZTGenGuiBoard: initialisation and first layout, zoom and pan within their limits, the cell
// mapping, the solved overlay's entry points, the view state "gui.xml", and the hand-over of
// touches to the recogniser. On the engine's scene, the open puzzle, the host calls and pugixml.
#include "generic/gui/ZTGenGuiBoard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefaults.h"
#include "engine/scene/Action.h"
#include "engine/scene/SceneManager.h"
#include "generic/format/DocumentLimits.h"
#include "generic/format/XmlFileWriter.h"
#include "generic/gui/SolvedOverlay.h"
#include "generic/gui/ZTGenGuiUtils.h"
#include "generic/host/HostCalls.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelUpdateNotification.h"
#include "generic/puzzle/ZTGenPuzzle.h"

using engine::PointF;
using engine::RectF;
using engine::SizeF;

namespace {

// getAnimationSeconds chooses between these two for the ScaleTo of zoom and the MoveTo of pan, so
// scale and position of one animated zoom run for the same time.
constexpr float kSolvedAnimationSeconds = 0.5f;
constexpr float kAnimationSeconds = 0.2f;
constexpr const char* kInitializeGuiKey = "scheduleInitializeGui";

// A float attribute read without the C locale; absent, unreadable, NaN or infinite gives the default.
float readFloat(const pugi::xml_attribute& attribute, float fallback)
{
    // An absent attribute yields an empty text, which from_chars reports as invalid, so it takes
    // the fallback like an unreadable one.
    const char* text = attribute.value();
    const char* end = text + std::char_traits<char>::length(text);
    float value = 0;
    auto result = std::from_chars(text, end, value);
    // The finite check is needed because from_chars accepts "inf" and "nan" as valid input. Text
    // left over after a number is ignored: "1.5abc" reads as 1.5.
    if (!attribute || result.ec != std::errc() || !std::isfinite(value))
        return fallback;
    return value;
}

// "%g" without the C locale: six significant digits, a point for the decimals.
void writeFloat(pugi::xml_attribute attribute, float value)
{
    // Six significant digits with sign, point and exponent, such as -1.23457e-05, fit easily. One
    // byte is held back because to_chars writes no terminator.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 6);
    *result.ptr = '\0';
    attribute.set_value(text);
}

// A cell coordinate of a layer coordinate: the whole cells below it, kept well inside int so that
// points far off the board (or a cell size of 0) cannot overflow the row and column arithmetic.
int cellCoordinate(float coordinate, float cellSize)
{
    // The limit is about half the int range, so sums and differences with row and column counts
    // still fit.
    constexpr double limit = 1 << 30;
    // Rounding goes down, not towards zero: with cells of 64, a coordinate of -5 gives -1, off the
    // board, where truncation would give cell 0.
    const double cells = std::floor(static_cast<double>(coordinate) / cellSize);
    if (std::isnan(cells))
        return -static_cast<int>(limit);
    // The clamp has to come before the cast, since converting a double outside the range of int is
    // undefined.
    return static_cast<int>(std::clamp(cells, -limit, limit));
}

}  // namespace

// Ends the registrations made in init, so that no notification reaches a destroyed layer.
ZTGenGuiBoard::~ZTGenGuiBoard()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
}

// Fails before anything is registered or scheduled when the base layer fails or no board is open.
// On success the layer is still hidden and deaf to touches; initializeGui, run by the scheduler,
// restores the view and turns both on.
bool ZTGenGuiBoard::init()
{
    if (!Layer::init())
        return false;
    // Every operation of the layer reads the board model: without an open puzzle there is no layer.
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    modelBoard = puzzle ? puzzle->getBoard() : nullptr;
    if (!modelBoard)
        return false;

    // Set before touches.start, which takes it, and before the zoom and pan limits, which read
    // margin, cell sizes and maximum zooms from it.
    tuned = tuning();
    bottomInset = 0;

    auto& center = engine::NotificationCenter::shared();
    center.addObserver(this, &ZTGenGuiBoard::onClosing, NOTIFY_SYSTEM_APP_CLOSING);
    center.addObserver(this, &ZTGenGuiBoard::onClosing, NOTIFY_SYSTEM_PUZZLE_CLOSING);
    center.addObserver(this, &ZTGenGuiBoard::onPreferencesChanged, NOTIFY_ACTION_PREFERENCES_CHANGED);
    center.addObserver(this, &ZTGenGuiBoard::onPuzzleReloading, NOTIFY_SYSTEM_PUZZLE_RELOADING);

    const float cs = static_cast<float>(getCellSize());
    const SizeF board = getBoardSize();
    // Spans the centres of the outermost cells, hence one cell less than the board each way. With
    // 9 columns of 64, x runs from 32 to 32 + 512 = 544, the centre of the last column.
    cursorBounds = RectF{{cs / 2, cs / 2}, {board.width - cs, board.height - cs}};
    cellsOrigin = PointF{0, static_cast<float>(modelBoard->getRowsCount()) * cs};
    cellsOffset = PointF{};

    setTouchEnabled(false);
    touches.setCursorBounds(cursorBounds);
    touches.start(modelBoard, cs, tuned, ZTAppUtils::getDeviceDensity());
    // With the anchor at the layer's origin, scaling leaves that corner in place, and a layer
    // point p shows at position + p * scale. The arithmetic in zoom and pan depends on this.
    setAnchorPoint(PointF{0, 0});

    center.addObserver(this, &ZTGenGuiBoard::onPuzzleChanged, NOTIFY_CELL_CHANGED);
    center.addObserver(this, &ZTGenGuiBoard::onPuzzleChanged, NOTIFY_HINT_CHANGED);
    center.addObserver(this, &ZTGenGuiBoard::onPuzzleChanged, NOTIFY_CLEARED);

    // Leaves the first layout to the scheduler instead of running it inside init.
    scheduleOnce(kInitializeGuiKey, [this](float dt) { scheduleInitializeGui(dt); }, 0);
    setVisible(false);
    return true;
}

void ZTGenGuiBoard::scheduleInitializeGui(float)
{
    initializeGui();
}

void ZTGenGuiBoard::initializeGui()
{
    // From here on onClosing may save the view and stop the schedules.
    isGuiInitialized = true;
    updatePreferences();
    // The view is restored while the layer is still hidden, so it does not appear at an unloaded
    // scale and then jump.
    loadGuiDataFromXML();
    setVisible(true);
    // Touches first: the overlay takes them away again while it is shown.
    setTouchEnabled(true);
    // A solved board is loaded at its minimum zoom, so this holds right after loading one and the
    // overlay comes up with it.
    if (getIsShrunkIntoSolvedSquare())
        showCongratulations(ZTGenPuzzle::mainPuzzle());
    // Posted last, so that observers find the view, the touch state and the overlay settled.
    engine::NotificationCenter::shared().postNotification(NOTIFY_SYSTEM_PUZZLE_LOADED, this);
}

void ZTGenGuiBoard::rotateBoardToOrientation()
{
    // Passing the current scale is deliberate: a board at its default zoom then moves to the
    // default of the new window, while one the player has zoomed keeps its scale within the new
    // limits.
    zoom(getScale(), PointF{}, nullptr, getWinSize());
    pan(getPosition(), nullptr, getScale(), getWinSize());
    // The overlay is built again because its square depends on the window size.
    if (getIsShrunkIntoSolvedSquare())
        showCongratulations(ZTGenPuzzle::mainPuzzle());
}

void ZTGenGuiBoard::removeAllObservers()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
}

SizeF ZTGenGuiBoard::getWinSize()
{
    return engine::SceneManager::shared().getWinSize();
}

RectF ZTGenGuiBoard::getBoardFrame()
{
    // The size is cut to whole units before scaling, and the frame ends one unit short of the
    // scaled size: a board 576 wide at scale 1.5 gives 863.
    const SizeF board = getBoardSize();
    const float w = std::trunc(board.width);
    const float h = std::trunc(board.height);
    return RectF{getPosition(), {w * getScaleX() - 1, h * getScaleY() - 1}};
}

SizeF ZTGenGuiBoard::getBoardSize()
{
    const float cs = static_cast<float>(getCellSize());
    return SizeF{static_cast<float>(modelBoard->getColsCount()) * cs, static_cast<float>(modelBoard->getRowsCount()) * cs};
}

float ZTGenGuiBoard::getMinZoom()
{
    // The floor matters in a window smaller than its two margins, where the initial zoom, and with
    // it the minimum, turns negative.
    return std::max(kLeastZoom, getMinZoomForWinSize(getWinSize()));
}

float ZTGenGuiBoard::getInitialZoom()
{
    return getInitialZoomForWinSize(getWinSize());
}

float ZTGenGuiBoard::getMaxZoom()
{
    return getMaxZoomForWinSize(getWinSize());
}

float ZTGenGuiBoard::getZoomFactorForWinSize(SizeF size)
{
    return ZTGenGuiUtils::getZoomFactorFor(size, ZTAppUtils::isDeviceTablet());
}

float ZTGenGuiBoard::getMinZoomForWinSize(SizeF size)
{
    const SizeF board = getBoardSize();
    // Once solved, the whole board must fit the congratulations square: a board of 600 by 900 in a
    // square of 300 gives min(0.5, 0.333) = 0.333, or half the maximum zoom if that is less.
    if (modelBoard->getIsSolved()) {
        const RectF square = getBoardCongratulationsBoundsForWinSize(size);
        return std::min({0.5f * getMaxZoom(), square.size.width / board.width, square.size.height / board.height});
    }
    // Unsolved, the player may zoom out until a cell reaches its smallest size: 20 on cells of 64
    // gives 0.3125 at a window factor of 1. The initial zoom caps the result, so the whole board
    // can still be shown when its cells then get smaller than that.
    const float smallestCell = ZTAppUtils::isDeviceTablet() ? tuned.minCellSizeTablet : tuned.minCellSizePhone;
    return std::min(getInitialZoomForWinSize(size),
                    getZoomFactorForWinSize(size) * smallestCell / static_cast<float>(getCellSize()));
}

float ZTGenGuiBoard::getInitialZoomForWinSize(SizeF size)
{
    const SizeF board = getBoardSize();
    // The tighter direction decides, so the whole board fits inside the margins. A window of 800
    // by 600 with margin 10 and a board of 640 by 640 gives min(1.21875, 0.90625) = 0.90625.
    return std::min((size.width - 2 * tuned.margin) / board.width, (size.height - 2 * tuned.margin) / board.height);
}

float ZTGenGuiBoard::getMaxZoomForWinSize(SizeF size)
{
    return (ZTAppUtils::isDeviceTablet() ? tuned.maxZoomTablet : tuned.maxZoomPhone) * getZoomFactorForWinSize(size);
}

RectF ZTGenGuiBoard::getBoardCongratulationsBoundsForWinSize(SizeF size)
{
    // All fixed distances below are multiples of u. On a phone of 1080 by 1920 with density 2, u
    // is 1: the side is min(1523, 1080) - 112 = 968, x is 56 and y is min(1640, 476) = 476.
    const float u = 0.5f * ZTAppUtils::getDeviceDensity();
    const float W = size.width;
    const float H = size.height;
    float side = std::min(H - 224 * u - 173 * u, std::min(W, H)) - 2 * 56 * u;
    if (ZTAppUtils::isDeviceTablet())
        side = std::min(side, 0.67f * std::min(W, H));
    const float x = (W - side) / 2;
    // The square is centred vertically unless H + side falls below 560 u; then the first term is
    // the smaller and lowers it.
    const float y = std::min(H - 224 * u - 56 * u, (H - side) / 2);
    return RectF{{x, y}, {side, side}};
}

void ZTGenGuiBoard::showCongratulations(ZTGenPuzzle* puzzle)
{
    // Only the open puzzle is congratulated; null or a puzzle that is no longer the open one is
    // ignored.
    if (!puzzle || puzzle != ZTGenPuzzle::mainPuzzle())
        return;
    // Removing first keeps a repeated call, as after a rotation or a reload, from stacking
    // overlays. It also turns touches on, so they must be turned off after it, not before.
    clearCongratulations();
    setTouchEnabled(false);
    SolvedOverlay::show(*this, *puzzle);
}

void ZTGenGuiBoard::clearCongratulations()
{
    SolvedOverlay::remove(*this);
    setTouchEnabled(true);
}

void ZTGenGuiBoard::onSolvedPuzzleClicked()
{
    exitPuzzle();
}

void ZTGenGuiBoard::onNextPuzzleClicked()
{
    // The last puzzle has no next one: index 4 in a volume of 5 fails 5 < 5. A negative index is
    // refused as well.
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    // In 64 bits: the host may send any volume size, the least one too.
    if (puzzle && puzzle->getPuzzleIndex() >= 0 && puzzle->getPuzzleIndex() + 1LL < puzzle->getVolumeSize())
        playNextPuzzle();
}

void ZTGenGuiBoard::onPrevPuzzleClicked()
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    // Index 0 has no predecessor, and an index outside the volume is refused rather than stepped
    // back from.
    if (puzzle && puzzle->getPuzzleIndex() > 0 && puzzle->getPuzzleIndex() < puzzle->getVolumeSize())
        playPrevPuzzle();
}

void ZTGenGuiBoard::updatePreferences()
{
    // The present value serves as the default, so a missing key leaves the setting as it was.
    showTime = engine::UserDefaults::shared().getBoolForKey("Settings-ShowTime", showTime);
    SolvedOverlay::updateTimeLabel(*this, showTime);
}

void ZTGenGuiBoard::clear()
{
    modelBoard->clear();
}

void ZTGenGuiBoard::solve()
{
    modelBoard->solve();
}

float ZTGenGuiBoard::zoom(float scale, PointF anchor)
{
    return zoom(scale, anchor, nullptr, getWinSize());
}

float ZTGenGuiBoard::zoom(float scale, PointF anchor, engine::Array* actions)
{
    return zoom(scale, anchor, actions, getWinSize());
}

float ZTGenGuiBoard::zoom(float scale, PointF anchor, engine::Array* actions, SizeF winSize)
{
    // With actions given, the layer does not change here: getScale keeps returning the old scale
    // until the caller runs them. That is why pan is handed the applied scale explicitly.
    const float current = getScale();
    const float lo = std::max(kLeastZoom, getMinZoomForWinSize(winSize));
    const float hi = std::max(kLeastZoom, getMaxZoomForWinSize(winSize));
    // Solving the puzzle changes the default from the whole-board view to the minimum zoom.
    const float byDefault = modelBoard->getIsSolved() ? lo : getInitialZoomForWinSize(winSize);
    // Asking for the current scale while at the default means "stay at the default", which may
    // have moved with the window or with the solved state.
    if (scale == current && isAtDefaultZoom)
        scale = byDefault;
    // The maximum wins when the limits cross.
    const float applied = std::min(hi, std::max(lo, scale));
    // The scale change is only queued for the caller, who must run it together with the move that
    // pan adds to the same array.
    if (actions)
        actions->addObject(engine::ScaleTo::create(getAnimationSeconds(), applied));
    else
        setScale(applied);
    // Keeps the anchor, a layer point, at the same place on screen. With x at 10, anchor 100 and
    // scale going from 1 to 1.5, x becomes 10 - 50 = -40, and -40 + 150 = 110 is where the anchor
    // was. The limits in pan may still shift the result.
    const PointF position = getPosition();
    pan(PointF{position.x - anchor.x * (applied - current), position.y - anchor.y * (applied - current)}, actions,
        applied);
    // A default outside the limits can never be applied exactly, so the board then counts as being
    // at its default at whatever scale it has.
    isAtDefaultZoom = applied == byDefault || byDefault > hi || byDefault < lo;
    return applied;
}

void ZTGenGuiBoard::pan(PointF position, engine::Array* actions)
{
    pan(position, actions, getScale(), getWinSize());
}

void ZTGenGuiBoard::pan(PointF position, engine::Array* actions, float scale)
{
    pan(position, actions, scale, getWinSize());
}

void ZTGenGuiBoard::pan(PointF position, engine::Array* actions, float scale, SizeF winSize)
{
    const SizeF board = getBoardSize();
    const float w = board.width * scale;
    const float h = board.height * scale;
    const float W = winSize.width;
    const float H = winSize.height;
    PointF target;
    // A solved board ignores the requested position: it is centred across the square and its upper
    // edge lies on the square's maximum y.
    if (modelBoard->getIsSolved()) {
        const RectF square = getBoardCongratulationsBoundsForWinSize(winSize);
        target = PointF{square.minX() + square.size.width / 2 - w / 2, square.maxY() - h};
    } else {
        // A board wider than the window less its margins slides between them: W 800, w 1000 and
        // margin 10 allow x from -210 to 10. A narrower one is centred, as both limits meet: w 600
        // gives 100 and 100.
        const float mx = std::max(tuned.margin, (W - w) / 2);
        // The vertical gap is capped at the horizontal one, so a low board is not centred. With H
        // 1200, h 600 and mx 100 the limits cross, the outer max wins and y is fixed at 500,
        // leaving 100 above the board.
        const float my = std::min(mx, std::max(tuned.margin, (H - h) / 2));
        target = PointF{std::max(W - w - mx, std::min(mx, position.x)), std::max(H - h - my, std::min(my, position.y))};
    }
    if (actions)
        actions->addObject(engine::MoveTo::create(getAnimationSeconds(), target));
    else
        setPosition(target);
}

void ZTGenGuiBoard::refreshCursorLocation(PointF delta)
{
    // Until setCursor has supplied a cursor there is nothing to move and no selection to derive.
    if (!cursor)
        return;
    cursor->setVisible(!modelBoard->getIsSolved());
    // A zero delta skips the move and its bounds, and only renews visibility and the selected
    // cell. loadGuiData and resetGuiData call it so after placing the cursor.
    if (delta != PointF{}) {
        const PointF moved{cursor->getPosition().x + delta.x, cursor->getPosition().y + delta.y};
        cursor->setPosition(ZTGenGuiUtils::boundPoint(moved, cursorBounds));
    }
    // A cursor off the grid (placed from a stored cell, or by a window-bounded move) selects nothing.
    ZTGenModelPosition* cell = getCellPositionAt(cursor->getPosition());
    if (cell->getRow() >= 0 && cell->getRow() < modelBoard->getRowsCount() && cell->getCol() >= 0 &&
        cell->getCol() < modelBoard->getColsCount())
        modelBoard->setSelectedCell(cell);
}

bool ZTGenGuiBoard::handleMultiBeginGesture(PointF)
{
    return true;
}

bool ZTGenGuiBoard::handleMultiEndGesture(PointF)
{
    return true;
}

// The cell is not limited to the grid here, so a caller that needs a real one checks it, as
// refreshCursorLocation does.
ZTGenModelPosition* ZTGenGuiBoard::getCellPositionAt(PointF point)
{
    const float cs = static_cast<float>(getCellSize());
    const Orientation::GridCell cell =
        orientation.cellAt(cellCoordinate(point.x - cellsOffset.x, cs), cellCoordinate(point.y - cellsOffset.y, cs),
                           modelBoard->getRowsCount(), modelBoard->getColsCount());
    return ZTGenModelPosition::create(cell.row, cell.col);
}

ZTGenModelPosition* ZTGenGuiBoard::getCursorPositionAt(PointF point)
{
    return getCellPositionAt(point);
}

int ZTGenGuiBoard::getCellIndexAt(PointF point)
{
    return modelBoard->getCellIndex(getCellPositionAt(point));
}

PointF ZTGenGuiBoard::getCellAnchorAt(PointF point)
{
    // Works on the squares of the layer without the orientation, because the result is a layer
    // point again. With cells of 64 and no offset, (130, 70) lies in square (2, 1) and gives (128,
    // 64); getCellCenterAt adds half a cell for (160, 96).
    const float cs = static_cast<float>(getCellSize());
    const auto i = static_cast<float>(cellCoordinate(point.x - cellsOffset.x, cs));
    const auto j = static_cast<float>(cellCoordinate(point.y - cellsOffset.y, cs));
    return PointF{i * cs + cellsOffset.x, j * cs + cellsOffset.y};
}

PointF ZTGenGuiBoard::getCellCenterAt(PointF point)
{
    return getCellAnchorAt(point) + getHalfCell();
}

PointF ZTGenGuiBoard::getCellAnchorByPosition(const ZTGenModelPosition* position)
{
    if (!position)
        return cellsOffset;
    // In double: a null position's row and column are the smallest int.
    const double cs = getCellSize();
    // The opposite direction to getCellPositionAt: row and column become a square of the layer,
    // which the cell size then turns into a point.
    const Orientation::Square square =
        orientation.squareOf(position->getRow(), position->getCol(), modelBoard->getRowsCount(), modelBoard->getColsCount());
    return PointF{static_cast<float>(square.x * cs) + cellsOffset.x, static_cast<float>(square.y * cs) + cellsOffset.y};
}

PointF ZTGenGuiBoard::getCellAnchorByIndex(int index)
{
    return getCellAnchorByPosition(modelBoard->getCellPosition(index));
}

PointF ZTGenGuiBoard::getCellCenterByPosition(const ZTGenModelPosition* position)
{
    return getCellAnchorByPosition(position) + getHalfCell();
}

PointF ZTGenGuiBoard::getCellCenterByIndex(int index)
{
    return getCellAnchorByIndex(index) + getHalfCell();
}

bool ZTGenGuiBoard::getIsPointOnBoard(PointF point)
{
    // Rests on the model giving a negative index for a cell outside the grid.
    return getCellIndexAt(point) >= 0;
}

void ZTGenGuiBoard::onPuzzleReloading(engine::Object*)
{
    // The layer stays in use across a reload, so zoom, position and cursor are left alone; only
    // the settings and the overlay are renewed before the puzzle is announced as loaded.
    updatePreferences();
    if (getIsShrunkIntoSolvedSquare())
        showCongratulations(ZTGenPuzzle::mainPuzzle());
    engine::NotificationCenter::shared().postNotification(NOTIFY_SYSTEM_PUZZLE_LOADED, this);
}

void ZTGenGuiBoard::onClosing(engine::Object*)
{
    // Before the first layout the layer shows nothing of its own: saving now would replace the
    // stored view with an unloaded one, and stopping the schedule would cancel that layout for good.
    if (!isGuiInitialized)
        return;
    // An open gesture ends first, so that whatever its end hooks change is part of the saved view.
    touches.cancelTouches();
    // An animation under way would leave a scale and position between two views to be saved. The
    // board is set to its minimum zoom at once instead, and the actions are stopped next so they
    // cannot move it again.
    if (getNumberOfRunningActions() > 0)
        zoom(getMinZoom(), PointF{});
    stopAllActions();
    unscheduleAll();
    // A cleared board needs no save: clearing has already written the default view, and
    // loadGuiData ignores the stored scale and position of a cleared board.
    if (!modelBoard->getIsCleared())
        saveGuiDataToXML();
}

void ZTGenGuiBoard::onPreferencesChanged(engine::Object*)
{
    updatePreferences();
}

void ZTGenGuiBoard::onPuzzleChanged(engine::Object* sender)
{
    // Cell and hint changes arrive here too. Only a clear resets the view; a null sender, one of
    // another type or one without a name is passed over.
    auto* notification = dynamic_cast<ZTGenModelUpdateNotification*>(sender);
    if (notification && notification->getName() && notification->getName()->text() == NOTIFY_CLEARED)
        resetGuiDataAndSaveToXML();
}

std::string ZTGenGuiBoard::getGuiDataPath() const
{
    // An empty path stands for "no puzzle or no data directory": loading then falls back to the
    // default view, and saving does nothing.
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    if (!puzzle)
        return std::string();
    std::string directory;
    return puzzle->getDataDir(&directory) ? directory + "/gui.xml" : std::string();
}

void ZTGenGuiBoard::loadGuiDataFromXML()
{
    const std::string path = getGuiDataPath();
    pugi::xml_document document;
    if (!path.empty() && engine::FileUtils::shared().isFileExist(path)) {
        // A missing, unreadable, empty or oversized file ends in the reset below, which writes a
        // default view in its place. Only the oversized case is logged.
        const engine::Result read = DocumentLimits::viewState.readFile(path, document);
        if (read && document.document_element()) {
            loadGuiData(document.document_element());
            return;
        }
        if (read.status() == engine::Result::Status::tooLarge)
            engine::logMessage(engine::LogPriority::Warn, ZTAppUtils::getLogTag(),
                               "ZTGenGuiBoard::loadGuiDataFromXML -> gui file %s refused. %s", path.c_str(),
                               read.message().c_str());
    }
    resetGuiDataAndSaveToXML();
}

void ZTGenGuiBoard::loadGuiData(pugi::xml_node node)
{
    // Solved and cleared boards open at their default zoom, whatever the file says; only the
    // cursor is taken from it.
    if (modelBoard->getIsSolved() || modelBoard->getIsCleared()) {
        zoom(getDefaultZoomForWinSize(getWinSize()), PointF{});
    } else {
        const pugi::xml_node position = node.child("Position");
        // The scale goes first because the limits of pan depend on it: a position restored at the
        // old scale would be clamped to the wrong range.
        zoom(storedScale(readFloat(node.child("Scale").attribute("value"), getDefaultZoomForWinSize(getWinSize()))),
             PointF{});
        // Missing coordinates read as 0 and, like stored ones that no longer suit the window, are
        // brought within the limits by pan.
        pan(PointF{readFloat(position.attribute("x"), 0), readFloat(position.attribute("y"), 0)}, nullptr);
    }
    const int rows = modelBoard->getRowsCount();
    const int cols = modelBoard->getColsCount();
    const pugi::xml_node stored = node.child("Cursor");
    // A stored cell off the grid (another puzzle's, or a hand-edited file) is brought onto it.
    const int row = std::clamp(stored.attribute("row").as_int((rows - 1) / 2), 0, std::max(0, rows - 1));
    // Without a stored value the middle is used: 10 columns give (10 - 1) / 2 = 4, and a stored 14
    // becomes 9. The inner max keeps the upper bound from dropping below 0, which clamp does not
    // allow.
    const int col = std::clamp(stored.attribute("col").as_int((cols - 1) / 2), 0, std::max(0, cols - 1));
    placeCursor(getCellCenterByPosition(ZTGenModelPosition::create(row, col)));
    refreshCursorLocation(PointF{});
}

float ZTGenGuiBoard::storedScale(float scale)
{
    // The file keeps six digits: a view at a zoom limit or at the default zoom reads back a scale
    // a little off it, and the limits of the position, which move with the scale, with it. Read
    // as the value it was written from, the view reopens where it was however often it is closed.
    const SizeF window = getWinSize();
    for (float known : {getMinZoomForWinSize(window), getMaxZoomForWinSize(window), getDefaultZoomForWinSize(window)}) {
        // Rounding to six digits shifts a value by at most about 5e-6 of itself, so the tolerance
        // lies just above that. A limit of 0.3333333 is stored as 0.333333, off by 3.3e-7 and
        // within the 2e-6 allowed.
        if (std::fabs(scale - known) <= 6e-6f * std::fabs(known))
            return known;
    }
    return scale;
}

void ZTGenGuiBoard::saveGuiDataToXML()
{
    const std::string path = getGuiDataPath();
    if (path.empty())
        return;
    pugi::xml_document document;
    saveGuiData(document.append_child("gui"));
    // A failed write is logged and otherwise ignored, so the caller goes on without the stored
    // view.
    if (!XmlFileWriter::saveAtomically(document, path, "\t", pugi::format_default))
        engine::logMessage(engine::LogPriority::Error, ZTAppUtils::getLogTag(),
                           "ZTGenGuiBoard::saveGuiDataToXML -> gui file %s write error", path.c_str());
}

void ZTGenGuiBoard::saveGuiData(pugi::xml_node node)
{
    writeFloat(node.append_child("Scale").append_attribute("value"), getScale());
    pugi::xml_node position = node.append_child("Position");
    writeFloat(position.append_attribute("x"), getPosition().x);
    writeFloat(position.append_attribute("y"), getPosition().y);
    pugi::xml_node stored = node.append_child("Cursor");
    // Without a cursor the element stays empty, and loadGuiData then picks the middle cell.
    if (cursor) {
        ZTGenModelPosition* cell = getCursorPositionAt(cursor->getPosition());
        stored.append_attribute("row").set_value(cell->getRow());
        stored.append_attribute("col").set_value(cell->getCol());
    }
}

void ZTGenGuiBoard::resetGuiData()
{
    // The zoom also settles the position, since it ends in pan; with an anchor of zero the old
    // position is merely clamped to the new limits.
    zoom(getDefaultZoomForWinSize(getWinSize()), PointF{});
    const int rows = modelBoard->getRowsCount();
    const int cols = modelBoard->getColsCount();
    placeCursor(getCellCenterByPosition(ZTGenModelPosition::create((rows - 1) / 2, (cols - 1) / 2)));
    refreshCursorLocation(PointF{});
    snapCursor();
    saveGuiDataToXML();
}

void ZTGenGuiBoard::resetGuiDataAndSaveToXML()
{
    resetGuiData();
    saveGuiDataToXML();
}

PointF ZTGenGuiBoard::getHalfCell()
{
    const float half = static_cast<float>(getCellSize()) / 2;
    return PointF{half, half};
}

float ZTGenGuiBoard::getDefaultZoomForWinSize(SizeF size)
{
    // The same choice as byDefault in zoom: the shrunk view once solved, the whole board before
    // that.
    return modelBoard->getIsSolved() ? getMinZoomForWinSize(size) : getInitialZoomForWinSize(size);
}

float ZTGenGuiBoard::getAnimationSeconds() const
{
    return modelBoard->getIsSolved() ? kSolvedAnimationSeconds : kAnimationSeconds;
}

bool ZTGenGuiBoard::getIsShrunkIntoSolvedSquare()
{
    // The tolerance absorbs float differences between the scale the layer holds and the freshly
    // computed minimum. A solved board that has been zoomed in fails this test and gets no
    // overlay.
    return modelBoard->getIsSolved() && std::fabs(getScale() - getMinZoom()) < 0.001f;
}

void ZTGenGuiBoard::setCursor(ZTGenGuiCursor* newCursor)
{
    // The board and its recogniser must share one cursor: the board moves it and selects by it,
    // the recogniser reads its position for the hooks.
    cursor = newCursor;
    touches.setCursor(newCursor);
}

bool ZTGenGuiBoard::touchBegan(engine::Touch* touch)
{
    return touches.touchBegan(touch);
}

void ZTGenGuiBoard::touchMoved(engine::Touch* touch)
{
    touches.touchMoved(touch);
}

void ZTGenGuiBoard::touchEnded(engine::Touch* touch)
{
    touches.touchEnded(touch);
}

void ZTGenGuiBoard::touchCancelled(engine::Touch* touch)
{
    touches.touchEnded(touch);
}

bool ZTGenGuiBoard::handleZoomGesture(PointF, float factor)
{
    // The factor is relative to the present scale, so 1 changes nothing. The fixed point is the
    // recogniser's zoom anchor, not the point passed in.
    if (factor != 1)
        zoom(getScale() * factor, touches.getZoomAnchor());
    return true;
}

bool ZTGenGuiBoard::handlePanGesture(PointF, PointF delta)
{
    // The new position is only a request; pan clamps it, so dragging past an edge stops at the
    // limit.
    pan(PointF{getPosition().x + delta.x, getPosition().y + delta.y}, nullptr);
    return true;
}

bool ZTGenGuiBoard::handleTapZoomGesture(PointF, float scale)
{
    // Unlike the pinch factor, this scale is absolute. While an animation runs the tap is consumed
    // without effect, since getScale would give a value in mid-change.
    if (scale == getScale() || getNumberOfRunningActions() > 0)
        return true;
    engine::Array* actions = engine::Array::create();
    zoom(scale, touches.getZoomAnchor(), actions);
    // Scale and move run side by side so that the anchor's start and end places agree, and the
    // callback follows when both are done.
    runAction(engine::Sequence::create(
        {engine::Spawn::createWithArray(actions), engine::CallBack::create(this, &ZTGenGuiBoard::onTapZoomAnimationEnded)}));
    return true;
}

void ZTGenGuiBoard::onTapZoomAnimationEnded()
{
    // The count of running actions blocks further tap zooms and makes onClosing reset the zoom, so
    // it is brought to zero as soon as the animation has finished.
    stopAllActions();
}

void ZTGenGuiBoard::placeCursor(PointF point)
{
    // Sets the position without bounds and without changing the selection; callers follow with
    // refreshCursorLocation to select the cell beneath.
    if (cursor)
        cursor->setPosition(point);
}

PointF ZTGenGuiBoard::getCursorPosition() const
{
    return cursor ? cursor->getPosition() : PointF{};
}
