// Finds the board on a frame and the screen point of each island's centre, as a player's eye
// would: the board is the one area in the board's own background colour (white, or black in the
// dark appearance), and its cells are equal squares inside a gap of a fraction of a cell (an
// eighth on phones, a quarter on tablets), laid out for the device orientation.
package com.zentoria.desktop;

import java.awt.Rectangle;
import java.awt.geom.Point2D;

public final class BoardLocator {
    private BoardLocator() {}

    private static boolean isBoardColor(int argb, boolean dark) {
        int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
        return dark ? r <= 4 && g <= 4 && b <= 4 : r >= 251 && g >= 251 && b >= 251;
    }

    // The bounding box of the board's background on a frame of width x height pixels, top row
    // first; null when less than a hundredth of the frame has that colour.
    public static Rectangle locate(int[] argb, int width, int height, boolean dark) {
        int left = width, right = -1, top = height, bottom = -1, count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!isBoardColor(argb[y * width + x], dark))
                    continue;
                ++count;
                left = Math.min(left, x);
                right = Math.max(right, x);
                top = Math.min(top, y);
                bottom = Math.max(bottom, y);
            }
        }
        if (count < width * height / 100)
            return null;
        return new Rectangle(left, top, right - left + 1, bottom - top + 1);
    }

    // The island's centre in frame pixels (y down), for the board found at `board`.
    public static Point2D.Float islandCenter(Rectangle board, PuzzleLayout layout, int island, int orientation,
                                             boolean tablet) {
        int[] cell = layout.cellOf(island);
        if (cell == null)
            throw new IllegalArgumentException("the puzzle has no island " + island);
        int row = cell[0], col = cell[1], rows = layout.rows, cols = layout.columns;
        float gap = tablet ? 0.25f : 0.125f;
        boolean turned = orientation % 2 == 1;
        float pitch = board.width / ((turned ? rows : cols) + 2 * gap);
        // Cells from the board's left edge and from its top (0 and 2) or bottom (1 and 3) edge.
        float across, down;
        switch (orientation) {
        case 1: across = row; down = cols - 1 - col; break;
        case 2: across = cols - 1 - col; down = rows - 1 - row; break;
        case 3: across = rows - 1 - row; down = col; break;
        default: across = col; down = row; break;
        }
        return new Point2D.Float(board.x + (gap + across + 0.5f) * pitch, board.y + (gap + down + 0.5f) * pitch);
    }
}
