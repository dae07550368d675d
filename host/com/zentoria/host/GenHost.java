// What the core asks of its host, one method for each static method of the contract classes
// (GenPuzzleActivity, GenAppUtils, GenNativeBitmap) under the same name. Each host fills it (the
// desktop, the console, the test host; an Android activity could) and installs itself; the
// contract classes only forward. Plain Java: no Swing, no Java 2D.
package com.zentoria.host;

import android.graphics.Point;

public interface GenHost {
    // The host the contract classes forward to; null before one is installed.
    static GenHost current() {
        return CurrentHost.host;
    }

    static void install(GenHost host) {
        CurrentHost.host = host;
    }

    // The puzzle activity's calls. The open puzzle's state changed, with the change notifier's code.
    void onNativePuzzleChanged(int code);

    // Quarter turns 0 to 3.
    int getNativeDeviceOrientation();

    boolean getNativeIsDarkmode();

    // 0xRRGGBB in the current appearance.
    int getNativeColorResource(String name);

    String getNativeLocalizedString(String key);

    void onNativeExitPuzzle();

    void onNativePlayPrevPuzzle();

    void onNativePlayNextPuzzle();

    // The utility class's calls. The family name names the data directories and the log tag.
    String getFamilyName();

    boolean isDeviceTablet();

    boolean isRunningOnPCPlatform();

    void toastMessage(String text);

    String getLocalizedString(String key);

    float getDeviceDensity();

    // The screen's size in pixels as it is turned now.
    Point getDeviceSize();

    // The bitmap renderer's calls: each answers the bitmap to hand to the core, or null for none.
    // Colours arrive as alpha, red, green, blue floats.
    Bitmap createBitmapForText(String text, String fontName, int fontSize, int alignment, int width, int height,
                               float a1, float r1, float g1, float b1, float a2, float r2, float g2, float b2);

    Bitmap createBitmapCharCenteredInRectFillStroke(String text, String fontName, int width, int height, float fa,
                                                    float fr, float fg, float fb, float sa, float sr, float sg,
                                                    float sb, int fontSize);

    Bitmap createRoundedRectBitmapFillStroke(float rx, float ry, int width, int height, float fa, float fr, float fg,
                                             float fb, float sa, float sr, float sg, float sb, float strokeWidth);

    Bitmap createRoundedRectBitmapFillStrokeAlt(float rx, float ry, int width, int height, float fa, float fr,
                                                float fg, float fb, float sa, float sr, float sg, float sb,
                                                float strokeWidth);

    Bitmap createBitmapFromTintedAssetsImage(String name, int tint);

    Bitmap createCircleBitmapFillStroke(float radius, int width, int height, float fa, float fr, float fg, float fb,
                                        float sa, float sr, float sg, float sb, float strokeWidth);

    Bitmap createCircleBitmapGradient(float radius, int width, int height, float a1, float r1, float g1, float b1,
                                      float a2, float r2, float g2, float b2, float inner);

    Bitmap createXBitmapStroke(float p, int width, int height, float a, float r, float g, float b, float strokeWidth);

    Bitmap createStarBitmapFillStroke(int width, int height, float a, float r, float g, float b);

    Bitmap createLineBitmapStrokeAlt(int width, int height, float fromX, float fromY, float toX, float toY,
                                     float lineWidth, float a, float r, float g, float b);

    Bitmap createDrawableBitmap(String name, boolean scaled);
}
