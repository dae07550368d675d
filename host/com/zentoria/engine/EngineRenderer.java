// The host's handle on the engine: static native methods, all called on the one thread that
// renders. The engine implements them, except the two renderer hooks, which the system does.
package com.zentoria.engine;

public final class EngineRenderer {
    private EngineRenderer() {}

    // The renderer hooks: the drawing surface was created (or re-created) with this size in
    // pixels, and its size changed.
    public static native void nativeInit(int width, int height);
    public static native void nativeOnSurfaceChanged(int width, int height);

    // Where the engine may write and where its assets are; called before the first nativeInit.
    public static native void nativeSetPaths(String writableDir, String assetDir);
    // One frame. Returns whether the engine needs another one soon: an action or a scheduled
    // call is pending, a finger is down, or the scene or a texture changed after the frame began.
    // While it returns false and nothing comes from the host, the host may stop calling it until
    // the next touch or call of another entry; the engine then draws the same picture again.
    // On Android: a GLSurfaceView in RENDERMODE_WHEN_DIRTY that calls requestRender() after each
    // input event and entry call, and again after every frame for which this returned true.
    public static native boolean nativeRender();

    // Touches in view pixels, y down; the arrays of a call describe one finger per index.
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    // The application goes to the background and comes back.
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    // The surface was lost with its GL context; the next nativeInit gets a new one.
    public static native void nativeSurfaceLost();

    // Fixes the engine clock at these seconds; a negative value gives the real clock back.
    public static native void nativeSetClock(double seconds);

    public static native void nativeSetBoolForKey(String key, boolean value);
    public static native boolean nativeGetBoolForKey(String key, boolean defaultValue);

    // The last frame, top row first, one 0xAARRGGBB word per pixel, as far as the array
    // reaches; returns the number of pixels written.
    public static native int nativeReadPixels(int[] argb);
    // Only the pixels changed since the last read of either kind, into an array of the whole
    // frame at their places; rect (four ints) gets their left, top, width and height, all zero
    // when none changed. Returns the number of pixels written (0 when the array is smaller than
    // the frame).
    public static native int nativeReadChangedPixels(int[] argb, int[] rect);
    // The last frame as a PNG file; false when it could not be written.
    public static native boolean nativeSaveFrame(String pngPath);
}
