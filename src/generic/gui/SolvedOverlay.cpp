// SolvedOverlay: finding the overlay in the board's scene (the first child of the board's parent,
// the background colour layer) and its play-time label. On the engine's nodes and the open puzzle.
#include "generic/gui/SolvedOverlay.h"

#include "generic/gui/ZTGenGuiBoard.h"
#include "generic/puzzle/ZTGenPuzzle.h"

namespace {

// The overlay layer, or none.
engine::Node* findOverlay(ZTGenGuiBoard& board)
{
    engine::Node* parent = board.getParent();
    if (!parent || parent->getChildren().empty())
        return nullptr;
    return parent->getChildren().front()->getChildByTag(SolvedOverlay::kTag);
}

}  // namespace

void SolvedOverlay::show(ZTGenGuiBoard&, ZTGenPuzzle&) {}

void SolvedOverlay::remove(ZTGenGuiBoard& board)
{
    if (engine::Node* overlay = findOverlay(board))
        overlay->removeFromParent();
}

void SolvedOverlay::updateTimeLabel(ZTGenGuiBoard& board, bool showTime)
{
    engine::Node* overlay = findOverlay(board);
    engine::Node* label = overlay ? overlay->getChildByTag(kTimeLabelTag) : nullptr;
    if (!label)
        return;
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    label->setVisible(showTime && puzzle && puzzle->getPlayTime() > 0);
}
