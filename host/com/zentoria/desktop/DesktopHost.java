// The desktop's answers to the core: the device it plays, its colour table and texts, drawings
// made with Java 2D (fonts and drawables from its resources), and the callbacks passed on to the
// session's listener. Installed as the current host before the engine starts.
package com.zentoria.desktop;

import android.graphics.Point;
import com.zentoria.drawing.BitmapPainter;
import com.zentoria.host.Bitmap;
import com.zentoria.host.KelHost;
import com.zentoria.hostkit.Device;
import com.zentoria.hostkit.HostListener;
import java.awt.Color;
import java.awt.Font;

public final class DesktopHost implements KelHost {
    // The family name that names the data directories and the log tag.
    public static final String FAMILY_NAME = "Kelvo";

    private final Device device;
    private final Resources resources;
    private final HostListener listener;
    private final BitmapPainter painter;

    public DesktopHost(Device device, Resources resources, HostListener listener) {
        this.device = device;
        this.resources = resources;
        this.listener = listener;
        painter = new BitmapPainter(new FontText(resources));
    }

    private static Color color(float a, float r, float g, float b) {
        return BitmapPainter.color(a, r, g, b);
    }

    @Override
    public void onNativePuzzleChanged(int code) {
        listener.puzzleChanged(code);
    }

    @Override
    public int getNativeDeviceOrientation() {
        return device.orientation();
    }

    @Override
    public boolean getNativeIsDarkmode() {
        return device.dark();
    }

    @Override
    public int getNativeColorResource(String name) {
        return resources.color(name, device.dark());
    }

    // Without a text for the key, the key itself, as the core would fall back to.
    @Override
    public String getNativeLocalizedString(String key) {
        String text = resources.string(key);
        return text == null ? key : text;
    }

    @Override
    public void onNativeExitPuzzle() {
        listener.exitPuzzle();
    }

    @Override
    public void onNativePlayPrevPuzzle() {
        listener.playPrevPuzzle();
    }

    @Override
    public void onNativePlayNextPuzzle() {
        listener.playNextPuzzle();
    }

    @Override
    public void onNativeAlertNotAllIslandsConnected() {
        listener.notAllIslandsConnected();
    }

    @Override
    public String getFamilyName() {
        return FAMILY_NAME;
    }

    @Override
    public boolean isDeviceTablet() {
        return device.tablet();
    }

    // A desktop machine is the personal-computer platform.
    @Override
    public boolean isRunningOnPCPlatform() {
        return true;
    }

    @Override
    public void toastMessage(String text) {
        listener.toast(text);
    }

    // Null when there is no text for the key.
    @Override
    public String getLocalizedString(String key) {
        return resources.string(key);
    }

    @Override
    public float getDeviceDensity() {
        return device.density();
    }

    @Override
    public Point getDeviceSize() {
        return new Point(device.width(), device.height());
    }

    @Override
    public Bitmap createBitmapForText(String text, String fontName, int fontSize, int alignment, int width, int height,
                                      float a1, float r1, float g1, float b1, float a2, float r2, float g2, float b2) {
        return painter.text(text, fontName, fontSize, alignment, width, height, color(a1, r1, g1, b1),
                            color(a2, r2, g2, b2));
    }

    @Override
    public Bitmap createBitmapCharCenteredInRectFillStroke(String text, String fontName, int width, int height,
                                                           float fa, float fr, float fg, float fb, float sa, float sr,
                                                           float sg, float sb, int fontSize) {
        return painter.textCentered(text, fontName, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb),
                                    fontSize);
    }

    @Override
    public Bitmap createRoundedRectBitmapFillStroke(float rx, float ry, int width, int height, float fa, float fr,
                                                    float fg, float fb, float sa, float sr, float sg, float sb,
                                                    float strokeWidth) {
        return painter.roundedRect(false, rx, ry, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb),
                                   strokeWidth);
    }

    @Override
    public Bitmap createRoundedRectBitmapFillStrokeAlt(float rx, float ry, int width, int height, float fa, float fr,
                                                       float fg, float fb, float sa, float sr, float sg, float sb,
                                                       float strokeWidth) {
        return painter.roundedRect(true, rx, ry, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb),
                                   strokeWidth);
    }

    // The desktop host keeps no image assets: the asset's name in its tint (0xAARRGGBB), on a
    // bitmap fitted to it, so that whatever asks for one sees what it asked for.
    @Override
    public Bitmap createBitmapFromTintedAssetsImage(String name, int tint) {
        Font font = resources.font("fonts/Arial.ttf", 16 * device.density(), Font.PLAIN);
        return FontText.fitted(name == null || name.isEmpty() ? "?" : name, font, new Color(tint, true), 1);
    }

    @Override
    public Bitmap createCircleBitmapFillStroke(float radius, int width, int height, float fa, float fr, float fg,
                                               float fb, float sa, float sr, float sg, float sb, float strokeWidth) {
        return painter.circle(radius, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb), strokeWidth);
    }

    @Override
    public Bitmap createCircleBitmapGradient(float radius, int width, int height, float a1, float r1, float g1,
                                             float b1, float a2, float r2, float g2, float b2, float inner) {
        return painter.circleGradient(radius, width, height, color(a1, r1, g1, b1), color(a2, r2, g2, b2), inner);
    }

    @Override
    public Bitmap createXBitmapStroke(float p, int width, int height, float a, float r, float g, float b,
                                      float strokeWidth) {
        return painter.x(p, width, height, color(a, r, g, b), strokeWidth);
    }

    @Override
    public Bitmap createStarBitmapFillStroke(int width, int height, float a, float r, float g, float b) {
        return painter.star(width, height, color(a, r, g, b));
    }

    @Override
    public Bitmap createLineBitmapStrokeAlt(int width, int height, float fromX, float fromY, float toX, float toY,
                                            float lineWidth, float a, float r, float g, float b) {
        return painter.line(width, height, fromX, fromY, toX, toY, lineWidth, color(a, r, g, b));
    }

    @Override
    public Bitmap createDrawableBitmap(String name, boolean scaled) {
        return new Drawables(resources).draw(name, scaled, device.density());
    }
}
