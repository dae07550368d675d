// The bridges board's temporary displays over the normal look: an island's possible bridges, the
// group of one island, all groups of a filled but unsolved board, and the error bridges. They
// only recolour discs, rings, numbers and bridge bands; the model never changes here.
#include "kelvo/ZTKelGuiBoard.h"

#include <algorithm>
#include <vector>

#include "generic/puzzle/ZTGenPuzzle.h"

using engine::Rgb8;

void ZTKelGuiBoard::setDiscColor(int island, const Rgb8& color)
{
    if (engine::Sprite* disc = getDiscSprite(island))
        disc->setColor(color);
}

// With show false the bands are hidden whatever onlyBuilt says, but they still take the colour.
// With both flags true, a bridge at 0 is coloured and stays hidden, while one at 1 or 2 appears.
void ZTKelGuiBoard::colorIslandBands(int island, const Rgb8& color, bool onlyBuilt, bool show)
{
    ZTKelModelBoard* board = hasBoard();
    for (int bridge : board->getBridgesMap()->islandBridgesOf(island))
        if (ZTKelBridgeNode* node = getBridgeNode(bridge)) {
            node->setBgColor(color);
            node->setShowBg(show && (!onlyBuilt || board->bridgeCurrent(bridge) > 0));
        }
}

void ZTKelGuiBoard::showInGroup(int island, const Rgb8& color)
{
    setDiscColor(island, color);
    colorIslandBands(island, color, true, true);
}

// Hides the bands and also gives them back the palette's normal band colour, because
// highlightBridgesForIsland only switches visibility and would otherwise show them in a group
// colour.
void ZTKelGuiBoard::showOutOfGroup(int island)
{
    setDiscColor(island, getPalette().discColor);
    colorIslandBands(island, getPalette().bridgeBgColor, false, false);
}

// The drag display moves the band's two ends to follow the finger; this puts them back on the
// bridge's own ends before hiding it. The band's colour is left as it is.
void ZTKelGuiBoard::resetBand(int bridge)
{
    if (ZTKelBridgeNode* node = getBridgeNode(bridge)) {
        node->setBgStart(node->getStart());
        node->setBgEnd(node->getEnd());
        node->setShowBg(false);
    }
}

void ZTKelGuiBoard::removeAllHighlights()
{
    unhighlightPathsAndErrors();
    unhighlightBridgesForIsland(tappedIsland);
    unhighlightPathByIsland(pathIsland);
    // Needed although the first call may have done it: checkPuzzle shows errors without setting
    // pathIsland to -2, and unhighlightPathsAndErrors returns early in that case.
    resetErrors();
}

void ZTKelGuiBoard::highlightBridgesForIsland(int island)
{
    if (!isIsland(island))
        return;
    ZTKelModelBoard* board = hasBoard();
    setDiscColor(island, getPalette().bridgeBgColor);
    // Visibility is set both ways, so a band still on show is hidden when the model no longer
    // allows its bridge.
    for (int bridge : board->getBridgesMap()->islandBridgesOf(island))
        if (ZTKelBridgeNode* node = getBridgeNode(bridge))
            node->setShowBg(board->canBridge(bridge));
    tappedIsland = island;
}

void ZTKelGuiBoard::unhighlightBridgesForIsland(int island)
{
    if (!isIsland(island))
        return;
    setDiscColor(island, getPalette().discColor);
    for (int bridge : hasBoard()->getBridgesMap()->islandBridgesOf(island))
        if (ZTKelBridgeNode* node = getBridgeNode(bridge))
            node->setShowBg(false);
    tappedIsland = -1;
}

void ZTKelGuiBoard::highlightPathByIsland(int island)
{
    if (!isIsland(island))
        return;
    const Rgb8 color = getPalette().groupColor;
    for (int member : *hasBoard()->getBridgedIslandsForIsland(island))
        showInGroup(member, color);
    pathIsland = island;
}

void ZTKelGuiBoard::unhighlightPathByIsland(int island)
{
    if (!isIsland(island))
        return;
    // The group is asked of the model again, not remembered from the highlight. After a bridge has
    // changed it can lack islands that were coloured, which is why onCellChanged also calls this
    // for both ends of the bridge.
    for (int member : *hasBoard()->getBridgedIslandsForIsland(island))
        showOutOfGroup(member);
    pathIsland = -1;
}

// Works in two passes, since a group's colour depends on the largest size, known only once all
// groups are collected. Groups of 4, 2 and 1 islands give the first groupColor and the others
// otherGroupColor; with two groups of 3, both count as largest.
void ZTKelGuiBoard::highlightPathsAndErrors()
{
    ZTKelModelBoard* board = hasBoard();
    std::vector<engine::RefPtr<ZTGenModelIntSet>> groups;
    engine::RefPtr<ZTGenModelIntSet> seen = ZTGenModelIntSet::create();
    int largest = 0;
    for (int i = 0; i < islandsCount(); ++i) {
        // Collects each group once: if island 0 brings in 2 and 5, the loop skips those two later.
        if (seen->containsValue(i))
            continue;
        ZTGenModelIntSet* group = board->getBridgedIslandsForIsland(i);
        groups.push_back(group);
        seen->addValues(group);
        largest = std::max(largest, group->count());
    }
    if (groups.empty())
        return;
    for (const auto& group : groups) {
        const Rgb8 color = group->count() == largest ? getPalette().groupColor : getPalette().otherGroupColor;
        for (int member : *group)
            showInGroup(member, color);
    }
    // -2 marks the display of all groups, as opposed to an island's index for a single group and
    // -1 for none. unhighlightPathsAndErrors acts only on this value.
    pathIsland = -2;
    collectErrorBridges();
    if (errorBridges->count() > 0)
        showErrors();
}

void ZTKelGuiBoard::unhighlightPathsAndErrors()
{
    if (pathIsland != -2)
        return;
    for (int i = 0; i < islandsCount(); ++i)
        showOutOfGroup(i);
    pathIsland = -1;
    resetErrors();
}

// Only a bridge above its solution value is an error: 2 where 1 is right counts, 1 where 2 is
// right does not, as the player may still add to it.
void ZTKelGuiBoard::collectErrorBridges()
{
    ZTKelModelBoard* board = hasBoard();
    errorBridges->removeAllValues();
    for (int bridge = 0; bridge < bridgesCount(); ++bridge)
        if (board->bridgeCurrent(bridge) > board->bridgeSolution(bridge))
            errorBridges->addValue(bridge);
}

void ZTKelGuiBoard::showErrors()
{
    ZTGenModelBridgesMap* map = hasBoard()->getBridgesMap();
    const Rgb8 color = getPalette().errorColor;
    for (int bridge : *errorBridges) {
        // Colours the bridge itself, not its band, and below only rings and numbers, so the group
        // colours on discs and bands stay visible.
        if (ZTKelBridgeNode* node = getBridgeNode(bridge))
            node->setColor(color);
        for (int island : {map->getBridgeStart(bridge), map->getBridgeEnd(bridge)}) {
            if (engine::Sprite* ring = getRingSprite(island))
                ring->setColor(color);
            if (engine::Sprite* label = getLabelSprite(island))
                label->setColor(color);
        }
    }
}

void ZTKelGuiBoard::resetErrors()
{
    ZTGenModelBridgesMap* map = hasBoard()->getBridgesMap();
    for (int bridge : *errorBridges) {
        updateBridge(bridge);
        updateIsland(map->getBridgeStart(bridge));
        updateIsland(map->getBridgeEnd(bridge));
    }
    // Emptied only after the loop, which needs the list to know what to redraw.
    errorBridges->removeAllValues();
}

void ZTKelGuiBoard::checkPuzzle()
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    if (puzzle)
        puzzle->setPlayTimePaused(true);
    collectErrorBridges();
    showErrors();
    // The clock was stopped for the check; it runs on if the board is unsolved and stays stopped
    // if it is solved.
    if (puzzle && puzzle->getBoard())
        puzzle->setPlayTimePaused(puzzle->getBoard()->getIsSolved());
}
