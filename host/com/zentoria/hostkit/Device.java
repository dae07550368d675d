// The device a host plays (the desktop stands in for one): the surface size in pixels as it is
// turned now, the density, phone or tablet, the orientation it reports (quarter turns 0 to 3) and
// its dark appearance.
package com.zentoria.hostkit;

public final class Device {
    private int width;
    private int height;
    private final float density;
    private final boolean tablet;
    private int orientation;
    private boolean dark;

    // The size is the upright one (orientation 0); an odd orientation turns it.
    public Device(int width, int height, float density, boolean tablet, int orientation, boolean dark) {
        this.density = density;
        this.tablet = tablet;
        this.orientation = Math.floorMod(orientation, 4);
        this.dark = dark;
        boolean turned = this.orientation % 2 == 1;
        this.width = turned ? height : width;
        this.height = turned ? width : height;
    }

    // The default device: a phone in portrait, 540 x 960 pixels at density 1.5.
    public static Device phone() {
        return new Device(540, 960, 1.5f, false, 0, false);
    }

    public int width() {
        return width;
    }

    public int height() {
        return height;
    }

    public float density() {
        return density;
    }

    public boolean tablet() {
        return tablet;
    }

    public int orientation() {
        return orientation;
    }

    public boolean dark() {
        return dark;
    }

    public void setDark(boolean dark) {
        this.dark = dark;
    }

    // The surface takes a new size, as a desktop window does: the device stands upright in it
    // again (orientation 0 for the window's own shape). False when the size is the one it has.
    public boolean resize(int newWidth, int newHeight) {
        if (newWidth == width && newHeight == height)
            return false;
        width = newWidth;
        height = newHeight;
        orientation = 0;
        return true;
    }

    // The orientation the core lays the board out in: the reported one, a quarter further when
    // it does not match the surface's shape (a wide surface reporting 0 is turned to 1).
    public int layoutOrientation() {
        boolean wrong = width > height ? orientation % 2 == 0 : height > width && orientation % 2 == 1;
        return wrong ? (orientation + 1) % 4 : orientation;
    }

    // A quarter turn: the next orientation, and the surface's sides swap.
    public void rotate() {
        orientation = (orientation + 1) % 4;
        int side = width;
        width = height;
        height = side;
    }
}
