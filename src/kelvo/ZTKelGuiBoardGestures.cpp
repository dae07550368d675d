// The bridges board's gesture hooks: a finger near an island starts a drag, the drag's direction
// picks the neighbouring island and the bridge, the band follows the finger, and the release
// steps the bridge's value. On the recogniser of ZTGenGuiBoard and the bridges model's move rule.
//
// Timing tells a flick from a slow drag: during its first half second every gesture counts as a
// drag and its release point decides the target; later only a finger more than half a cell from
// its start does, and the target is the last one the live feedback accepted.
#include "kelvo/ZTKelGuiBoard.h"

#include <cmath>
#include <limits>

#include "engine/platform/Clock.h"

using engine::PointF;

namespace {

const char* const kDragDisplayKey = "updateDragDisplay";
const float kDragDisplayInterval = 1.0f / 60;

float distance(PointF a, PointF b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// Searches square rings of cells outwards from the cell under the point and stops after the first
// ring with a hit, where the nearest centre wins. With a radius of 1.25 cells, rings 0 and 1 are
// searched. Returns -1 if no centre lies closer than the radius.
int ZTKelGuiBoard::nearestCellIndexAt(PointF point, float radius)
{
    ZTKelModelBoard* board = hasBoard();
    ZTGenModelPosition* origin = getCellPositionAt(point);
    const float cs = static_cast<float>(getCellSize());
    float best = std::numeric_limits<float>::max();
    int found = -1;
    for (int ring = 0; found == -1 && static_cast<float>(ring) < radius / cs; ++ring) {
        for (int j = -ring; j <= ring; ++j) {
            // The top and bottom rows of the ring whole, the rows between only at its two sides.
            const int step = std::abs(j) == ring ? 1 : 2 * ring;
            // In ring 2, rows -2 and 2 visit five columns, the rows between only columns -2 and 2.
            // Ring 0 counts as an edge row, which gives it step 1; a step of 2 * 0 would never end
            // the loop.
            for (int k = -ring; k <= ring; k += step) {
                ZTGenModelPosition* cell = origin->offset(j, k);
                const int index = board->getCellIndex(cell);
                if (index < 0)
                    continue;
                const float d = distance(point, getCellCenterByPosition(cell));
                if (d < best && d < radius) {
                    best = d;
                    found = index;
                }
            }
        }
    }
    return found;
}

// Only the direction from fromPoint to point picks the bridge, so the finger need not be near the
// target. Returns the island at the bridge's other end, or -1 if the model does not allow the
// bridge. A negative tolerance, as both gesture callers pass, skips the distance test.
int ZTKelGuiBoard::connectingCellIndexAt(PointF point, int island, PointF fromPoint, float tolerance)
{
    if (!isIsland(island))
        return -1;
    ZTKelModelBoard* board = hasBoard();
    const Orientation::GridCell step = getOrientation().stepToward(point - fromPoint);
    ZTGenModelBridgesMap* map = board->getBridgesMap();
    const int bridge = map->getBridgeIndex(island, board->getCellPosition(island)->offset(step.row, step.col));
    int other = -1;
    if (board->canBridge(bridge)) {
        if (map->getBridgeStart(bridge) == island)
            other = map->getBridgeEnd(bridge);
        else if (map->getBridgeEnd(bridge) == island)
            other = map->getBridgeStart(bridge);
    }
    // With the target 200 away and a tolerance of 50, a finger 120 from the island is 80 short and
    // is refused, while one at 160 is accepted. A finger beyond the target passes.
    if (other >= 0 && tolerance >= 0) {
        const PointF centre = getCellCenterByIndex(island);
        const float fingerDistance = distance(point, centre);
        const float targetDistance = distance(getCellCenterByIndex(other), centre);
        if (fingerDistance < targetDistance && targetDistance - fingerDistance > tolerance)
            other = -1;
    }
    return other;
}

bool ZTKelGuiBoard::handleBeginGesture(PointF point)
{
    const int island = nearestCellIndexAt(point, 1.25f * getCellSize());
    // Without an island nearby no drag start is set, yet the gesture is still accepted.
    if (island < 0)
        return getIsPointOnBoard(point);
    dragStartIsland = island;
    // While a single group is shown the disc keeps its colour: handlePressGesture reads it to tell
    // whether the pressed island is already in a shown group.
    if (pathIsland < 0)
        setDiscColor(island, getPalette().bridgeBgColor);
    dragStartPoint = point;
    dragStartTime = engine::Clock::now();
    // Comes after dragStartIsland is set, because the cursor is moved only while a drag has a
    // start island.
    refreshCursorLocation(point - getCursorPosition());
    return true;
}

bool ZTKelGuiBoard::handleDragGesture(PointF)
{
    updateDragDisplay();
    // The display depends on the drag's age as well as on the finger's place, so it must be
    // refreshed even while the finger rests.
    schedule(kDragDisplayKey, [this](float) { updateDragDisplay(); }, kDragDisplayInterval);
    return false;
}

void ZTKelGuiBoard::unscheduleDragDisplay()
{
    unschedule(kDragDisplayKey);
}

void ZTKelGuiBoard::updateDragDisplay()
{
    const Palette& colors = getPalette();
    const PointF finger = getCursorPosition();
    const float moved = distance(dragStartPoint, finger);
    const double age = engine::Clock::now() - dragStartTime;
    const float halfCell = getCellSize() / 2.0f;
    // With cells of 40, a finger moved by 5 counts as dragging at 0.3 seconds but not at 0.6;
    // moved by 25 it counts at both.
    isDragging = age < 0.5 || moved > halfCell;
    const int candidate = isDragging ? connectingCellIndexAt(finger, dragStartIsland, dragStartPoint, -1) : -1;
    dragCandidateIsland = candidate;
    if (isDragging) {
        unhighlightPathsAndErrors();
        if (tappedIsland >= 0)
            unhighlightBridgesForIsland(tappedIsland);
        if (pathIsland >= 0)
            unhighlightPathByIsland(pathIsland);
        // Has to follow the calls above, which may have set this disc back to its normal colour.
        if (dragStartIsland >= 0)
            setDiscColor(dragStartIsland, colors.bridgeBgColor);
    }
    ZTGenModelBridgesMap* map = hasBoard()->getBridgesMap();
    // The finger has turned away from the last target, so that disc and band are restored before
    // dragTargetIsland can be overwritten.
    if (dragTargetIsland >= 0 && dragTargetIsland != candidate) {
        setDiscColor(dragTargetIsland, colors.discColor);
        resetBand(map->getBridgeIndex(dragStartIsland, dragTargetIsland));
    }
    // Feedback waits for more than half a cell of movement and more than 0.2 seconds, so a quick
    // flick shows none and gets its target at release.
    if (candidate < 0 || moved <= halfCell || age <= 0.2)
        return;
    dragTargetIsland = candidate;
    setDiscColor(candidate, colors.bridgeBgColor);
    ZTKelBridgeNode* node = getBridgeNode(map->getBridgeIndex(dragStartIsland, candidate));
    if (!node)
        return;
    // The band grows from the start island's centre with the finger, never past the target's.
    const PointF from = getCellCenterByIndex(dragStartIsland);
    const PointF target = getCellCenterByIndex(candidate);
    PointF reach = target;
    // Equal x means a vertical bridge. Only movement along the bridge counts, measured from the
    // touch point, so a touch beside the centre makes no jump. From y 100 to a target at 220, a
    // move of 50 reaches 150; a move of 150 would reach 250 and is cut to 220.
    if (from.x == target.x)
        reach.y = from.y + (finger.y - dragStartPoint.y);
    else
        reach.x = from.x + (finger.x - dragStartPoint.x);
    if (distance(from, target) < distance(from, reach))
        reach = target;
    node->setBgStart(from - node->getPosition());
    node->setBgEnd(reach - node->getPosition());
    node->setShowBg(true);
}

bool ZTKelGuiBoard::handleEndGesture(PointF point)
{
    unscheduleDragDisplay();
    const double age = engine::Clock::now() - dragStartTime;
    if (isDragging && age < 0.5)
        dragTargetIsland = connectingCellIndexAt(point, dragStartIsland, dragStartPoint, -1);
    ZTKelModelBoard* board = hasBoard();
    ZTGenModelBridgesMap* map = board->getBridgesMap();
    if (dragStartIsland >= 0) {
        // A disc that belongs to a display still shown keeps that display's colour.
        if (dragStartIsland != tappedIsland && dragStartIsland != pathIsland)
            setDiscColor(dragStartIsland, getPalette().discColor);
        if (dragTargetIsland >= 0) {
            setDiscColor(dragTargetIsland, getPalette().discColor);
            resetBand(map->getBridgeIndex(dragStartIsland, dragTargetIsland));
        }
    }
    // A press that showed a group has cleared isDragging, so its release changes no bridge.
    if (isDragging && dragTargetIsland >= 0 && isIsland(dragStartIsland)) {
        const int bridge = map->getBridgeIndex(dragStartIsland, dragTargetIsland);
        if (board->canBridge(bridge)) {
            const int current = board->bridgeCurrent(bridge);
            int next;
            // Normally the value runs 0, 1, 2 and back to 0. If either island's number is 1 it
            // only switches between 0 and 1. Otherwise, once either island is filled, the next
            // step is 0, so a bridge at 1 is removed instead of becoming 2.
            if (board->islandSolution(dragStartIsland) == 1 || board->islandSolution(dragTargetIsland) == 1)
                next = (current + 1) % 2;
            else if (board->isIslandFilled(dragStartIsland) || board->isIslandFilled(dragTargetIsland))
                next = 0;
            else
                next = (current + 1) % 3;
            board->setCellCurrent(bridge, next, true, nullptr);
        }
    }
    // A zero delta moves nothing; the cursor is hidden and the cell under it selected.
    refreshCursorLocation(PointF{});
    dragCandidateIsland = dragTargetIsland = dragStartIsland = -1;
    isDragging = false;
    return true;
}

bool ZTKelGuiBoard::handleTapGesture(PointF point)
{
    const int island = getCellIndexAt(point);
    // Decided before removeAllHighlights, which resets both fields. A second tap on the same
    // island, or a tap while a single group is shown, therefore only clears the display.
    const bool show = island >= 0 && pathIsland < 0 && island != tappedIsland;
    removeAllHighlights();
    if (show)
        highlightBridgesForIsland(island);
    unscheduleDragDisplay();
    // The end that follows must not take the release point as a flick's target.
    dragStartTime = 0;
    // The candidate may not have passed the feedback's thresholds yet; taking it over lets the end
    // gesture still step its bridge.
    if (dragCandidateIsland >= 0)
        dragTargetIsland = dragCandidateIsland;
    return true;
}

bool ZTKelGuiBoard::handlePressGesture(PointF point)
{
    const int island = getCellIndexAt(point);
    engine::Sprite* disc = getDiscSprite(island);
    // Needs an island with at least one bridge built. If its disc already has the group colour and
    // no island is tapped, the press takes the display away instead. It must be read before the
    // highlights are removed.
    const bool show = disc && hasBoard()->islandCurrent(island) >= 1 &&
                      (tappedIsland >= 0 || !(disc->getColor() == getPalette().groupColor));
    removeAllHighlights();
    if (show) {
        highlightPathByIsland(island);
        unscheduleDragDisplay();
        isDragging = false;
    }
    return !show;
}

bool ZTKelGuiBoard::handleMultiBeginGesture(PointF)
{
    return true;
}

bool ZTKelGuiBoard::handleMultiEndGesture(PointF)
{
    return true;
}

bool ZTKelGuiBoard::getIsPointOnBoard(PointF)
{
    return true;
}

void ZTKelGuiBoard::refreshCursorLocation(PointF delta)
{
    ZTGenGuiCursor* shown = getCursor();
    if (!shown)
        return;
    shown->setVisible(false);
    // The cursor moves only during a drag, but the selected cell is set from its position in
    // either case.
    if (dragStartIsland >= 0 && delta != PointF{})
        shown->setPosition(shown->getPosition() + delta);
    getModelBoard()->setSelectedCell(getCellPositionAt(shown->getPosition()));
}
