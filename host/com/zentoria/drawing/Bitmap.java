// One bitmap as the core takes it: premultiplied red, green, blue, alpha bytes, top row first.
// Made by a Canvas; the host hands it over through its native callback.
package com.zentoria.drawing;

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
