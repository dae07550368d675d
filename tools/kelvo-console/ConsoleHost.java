// The console's host behind the host's own contract classes: a phone that shows nothing. The core,
// opening one puzzle and playing it from commands, asks it for the family name that names the
// data directories and the log tag; every other call gets the neutral answer of a phone of
// 1080 x 1920 pixels at density 2, in the light appearance, texts that are their keys, no bitmap.
package com.zentoria.console;

import android.graphics.Point;
import com.zentoria.host.Bitmap;
import com.zentoria.host.GenHost;
import com.zentoria.host.KelHost;

public final class ConsoleHost implements KelHost {
    private final String family;

    private ConsoleHost(String family) {
        this.family = family;
    }

    // Makes a console host of that family the current host; called by the console before the core runs.
    public static void install(String family) {
        GenHost.install(new ConsoleHost(family));
    }

    @Override
    public void onNativePuzzleChanged(int code) {}

    @Override
    public int getNativeDeviceOrientation() {
        return 0;
    }

    @Override
    public boolean getNativeIsDarkmode() {
        return false;
    }

    @Override
    public int getNativeColorResource(String name) {
        return 0;
    }

    @Override
    public String getNativeLocalizedString(String key) {
        return key;
    }

    @Override
    public void onNativeExitPuzzle() {}

    @Override
    public void onNativePlayPrevPuzzle() {}

    @Override
    public void onNativePlayNextPuzzle() {}

    @Override
    public void onNativeAlertNotAllIslandsConnected() {}

    @Override
    public String getFamilyName() {
        return family;
    }

    @Override
    public boolean isDeviceTablet() {
        return false;
    }

    @Override
    public boolean isRunningOnPCPlatform() {
        return false;
    }

    @Override
    public void toastMessage(String text) {}

    @Override
    public String getLocalizedString(String key) {
        return key;
    }

    @Override
    public float getDeviceDensity() {
        return 2;
    }

    @Override
    public Point getDeviceSize() {
        return new Point(1080, 1920);
    }

    @Override
    public Bitmap createBitmapForText(String text, String fontName, int fontSize, int alignment, int width, int height,
                                      float a1, float r1, float g1, float b1, float a2, float r2, float g2, float b2) {
        return null;
    }

    @Override
    public Bitmap createBitmapCharCenteredInRectFillStroke(String text, String fontName, int width, int height,
                                                           float fa, float fr, float fg, float fb, float sa, float sr,
                                                           float sg, float sb, int fontSize) {
        return null;
    }

    @Override
    public Bitmap createRoundedRectBitmapFillStroke(float rx, float ry, int width, int height, float fa, float fr,
                                                    float fg, float fb, float sa, float sr, float sg, float sb,
                                                    float strokeWidth) {
        return null;
    }

    @Override
    public Bitmap createRoundedRectBitmapFillStrokeAlt(float rx, float ry, int width, int height, float fa, float fr,
                                                       float fg, float fb, float sa, float sr, float sg, float sb,
                                                       float strokeWidth) {
        return null;
    }

    @Override
    public Bitmap createBitmapFromTintedAssetsImage(String name, int tint) {
        return null;
    }

    @Override
    public Bitmap createCircleBitmapFillStroke(float radius, int width, int height, float fa, float fr, float fg,
                                               float fb, float sa, float sr, float sg, float sb, float strokeWidth) {
        return null;
    }

    @Override
    public Bitmap createCircleBitmapGradient(float radius, int width, int height, float a1, float r1, float g1,
                                             float b1, float a2, float r2, float g2, float b2, float inner) {
        return null;
    }

    @Override
    public Bitmap createXBitmapStroke(float p, int width, int height, float a, float r, float g, float b,
                                      float strokeWidth) {
        return null;
    }

    @Override
    public Bitmap createStarBitmapFillStroke(int width, int height, float a, float r, float g, float b) {
        return null;
    }

    @Override
    public Bitmap createLineBitmapStrokeAlt(int width, int height, float fromX, float fromY, float toX, float toY,
                                            float lineWidth, float a, float r, float g, float b) {
        return null;
    }

    @Override
    public Bitmap createDrawableBitmap(String name, boolean scaled) {
        return null;
    }
}
