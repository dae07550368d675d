// SolvedOverlay: the layer shown over a solved board (icon, title, play time, name, previous/next buttons, full-window leave button), in the puzzle scene's background layer.
#pragma once

class ZTGenGuiBoard; class ZTGenPuzzle;
class SolvedOverlay {
public:
    static constexpr int kTag = 16777215;          // the overlay layer, child of the background colour layer
    static constexpr int kTimeLabelTag = 99;       // the play-time label, child of the overlay
    static constexpr int kLeaveButtonTag = 1111;   // the full-window menu item
    // Builds the overlay for the puzzle over the board's frame (the board has already removed any earlier one).
    static void show(ZTGenGuiBoard& board, ZTGenPuzzle& puzzle);
    // Removes the overlay from the board's scene, if there is one.
    static void remove(ZTGenGuiBoard& board);
    // Shows the time label, if an overlay exists, exactly when showTime is set and the open puzzle's play time is positive.
    static void updateTimeLabel(ZTGenGuiBoard& board, bool showTime);
};
