// The host's bitmap renderer without any of its rendering methods, for the core's fallbacks (a
// reduced copy of the contract class, as GenAppUtils here explains): only the native callback stays.
package com.zentoria.generic;

public final class GenNativeBitmap {
    private GenNativeBitmap() {}

    private static native void nativeInitBitmapDC(int width, int height, byte[] pixels);
}
