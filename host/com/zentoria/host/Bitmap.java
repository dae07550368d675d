// One bitmap as the core takes it: premultiplied red, green, blue, alpha bytes, top row first.
// A host's renderer makes it; the bitmap class of the contract hands it to the core.
package com.zentoria.host;

public final class Bitmap {
    public final int width;
    public final int height;
    public final byte[] rgba;

    public Bitmap(int width, int height, byte[] rgba) {
        this.width = width;
        this.height = height;
        this.rgba = rgba;
    }
}
