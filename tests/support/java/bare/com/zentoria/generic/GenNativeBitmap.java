// The host's bitmap renderer without any of its rendering methods.
package com.zentoria.generic;

public final class GenNativeBitmap {
    private GenNativeBitmap() {}

    private static native void nativeInitBitmapDC(int width, int height, byte[] pixels);
}
