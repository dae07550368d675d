// The bridges board's reactions to the model's change, solved and cleared events, to the reload
// of the drawing surface, and the host's model actions. Everything runs inside the notification
// centre's synchronous post, on the engine's thread.
#include "kelvo/ZTKelGuiBoard.h"

#include "engine/scene/Action.h"
#include "generic/host/HostCalls.h"
#include "generic/model/ZTGenModelUpdateNotification.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "kelvo/KelvoHostCalls.h"

using engine::PointF;

void ZTKelGuiBoard::onCellChanged(engine::Object* sender)
{
    auto* notification = dynamic_cast<ZTGenModelUpdateNotification*>(sender);
    ZTKelModelBoard* board = hasBoard();
    const int bridge = notification ? notification->getCellIndex() : -1;
    // The index reaches the node arrays: an event of another board must not index past them.
    if (bridge < 0 || bridge >= bridgesCount())
        return;
    clearHint();
    lastChangedBridge = bridge;
    ZTGenModelBridgesMap* map = board->getBridgesMap();
    const int start = map->getBridgeStart(bridge);
    const int end = map->getBridgeEnd(bridge);
    // A shown group may have split with the change: the part cut off holds one of the bridge's
    // islands. Without a group shown no disc needs it, and the change stays independent of the
    // size of the groups it touches.
    const bool groupShown = pathIsland >= 0;
    unhighlightPathsAndErrors();
    unhighlightBridgesForIsland(tappedIsland);
    unhighlightPathByIsland(pathIsland);
    if (groupShown) {
        unhighlightPathByIsland(start);
        unhighlightPathByIsland(end);
    }
    resetErrors();
    updateIsland(start);
    updateIsland(end);
    if (showErrorsSetting) {
        // The change can turn the other bridges of either island into errors or back.
        for (int island : {start, end})
            for (int neighbour : map->islandBridgesOf(island))
                updateBridge(neighbour);
    } else {
        updateBridge(bridge);
    }
    if (board->getIsSolved()) {
        onDataUpdated(sender);
    } else if (board->getIsFilled()) {
        highlightPathsAndErrors();
        alertNotAllIslandsConnectedJNI();
    }
}

void ZTKelGuiBoard::onDataUpdated(engine::Object*)
{
    clearHint();
    updateAll();
    if (hasBoard()->getIsSolved()) {
        // Hidden first: a running animation (a rotation) may end in the overlay by itself.
        if (engine::Node* marks = getChildByTag(XMarksTag))
            marks->setVisible(false);
        if (getNumberOfRunningActions() > 0)
            return;
        engine::Array* actions = engine::Array::create();
        zoom(getMinZoom(), PointF{}, actions);
        engine::Action* animation = engine::Sequence::create(
            {engine::Spawn::createWithArray(actions), engine::CallBack::create(this, &ZTKelGuiBoard::onSolvedAnimationEnded)});
        animation->setTag(kSolvedAnimationTag);
        runAction(animation);
        return;
    }
    // A restart during the solved zoom: the zoom would go on below the limits of an unsolved
    // board and end in the overlay.
    stopActionByTag(kSolvedAnimationTag);
    clearCongratulations();
    if (getScale() < getInitialZoom())
        zoom(getInitialZoom(), PointF{});
}

void ZTKelGuiBoard::onSolvedAnimationEnded()
{
    stopAllActions();
    showCongratulations(ZTGenPuzzle::mainPuzzle());
}

void ZTKelGuiBoard::onPuzzleReloading(engine::Object* sender)
{
    // Taken first: the layer's reload reads the preferences again, and that refresh takes every
    // display back.
    const int shownGroup = pathIsland;
    ZTGenGuiBoard::onPuzzleReloading(sender);
    const bool dark = getIsDarkmode();
    updateColors(dark);
    hintColor = hostHintColor();
    for (const auto& mark : xNodes)
        styleXNode(mark.get(), dark);
    // Bridges, rings, discs and numbers take the new palette here.
    updateAll();
    if (shownGroup >= 0)
        highlightPathByIsland(shownGroup);
    if (shownHint)
        displayHint(*shownHint);
    // A finger still down keeps its drag on screen: the first frame on the new surface is the
    // last one on the old.
    if (dragStartIsland >= 0)
        updateDragDisplay();
}

void ZTKelGuiBoard::resetGuiData()
{
    if (engine::Node* marks = getChildByTag(XMarksTag))
        marks->setVisible(true);
    ZTGenGuiBoard::resetGuiData();
}

void ZTKelGuiBoard::onActionUndo(engine::Object*)
{
    clearHint();
    hasBoard()->undo(false);
}

void ZTKelGuiBoard::onActionRedo(engine::Object*)
{
    clearHint();
    hasBoard()->redo();
}

// A restart begins the puzzle afresh, its hints too.
void ZTKelGuiBoard::onActionRestart(engine::Object*)
{
    clearHint();
    hasBoard()->clear();
    hintsUsed = 0;
    saveHintsUsed();
}

void ZTKelGuiBoard::onActionShowSolution(engine::Object*)
{
    hasBoard()->solve();
}

void ZTKelGuiBoard::onActionCheckPuzzle(engine::Object*)
{
    checkPuzzle();
}
