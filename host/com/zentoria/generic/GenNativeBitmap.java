// The host's bitmap renderer: each call draws its shape with the shared Java 2D painter (fonts
// and drawables from the desktop host's resources) and hands it to the core through the native
// callback before it returns. A size it cannot draw delivers nothing, so the core makes no texture.
package com.zentoria.generic;

import com.zentoria.desktop.Drawables;
import com.zentoria.desktop.FontText;
import com.zentoria.desktop.Host;
import com.zentoria.drawing.Bitmap;
import com.zentoria.drawing.BitmapPainter;
import java.awt.Color;
import java.awt.Font;

public final class GenNativeBitmap {
    private GenNativeBitmap() {}

    private static native void nativeInitBitmapDC(int width, int height, byte[] pixels);

    private static void deliver(Bitmap bitmap) {
        if (bitmap != null)
            nativeInitBitmapDC(bitmap.width, bitmap.height, bitmap.rgba);
    }

    private static BitmapPainter painter() {
        return new BitmapPainter(new FontText(Host.resources()));
    }

    private static Color color(float a, float r, float g, float b) {
        return BitmapPainter.color(a, r, g, b);
    }

    // Text in colour 1 on a background of colour 2.
    public static void createBitmapForText(String text, String fontName, int fontSize, int alignment, int width,
                                           int height, float a1, float r1, float g1, float b1, float a2, float r2,
                                           float g2, float b2) {
        deliver(painter().text(text, fontName, fontSize, alignment, width, height, color(a1, r1, g1, b1),
                               color(a2, r2, g2, b2)));
    }

    // The text (string 1, in the font string 2 names) centred in width (int 1) x height (int 2),
    // filled and outlined, at font size int 3.
    public static void createBitmapCharCenteredInRectFillStroke(String text, String fontName, int width, int height,
                                                                float fa, float fr, float fg, float fb, float sa,
                                                                float sr, float sg, float sb, int fontSize) {
        deliver(painter().textCentered(text, fontName, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb),
                                       fontSize));
    }

    // Filled inside the stroke.
    public static void createRoundedRectBitmapFillStroke(float rx, float ry, int width, int height, float fa, float fr,
                                                         float fg, float fb, float sa, float sr, float sg, float sb,
                                                         float strokeWidth) {
        deliver(painter().roundedRect(false, rx, ry, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb),
                                      strokeWidth));
    }

    // Filled to the bitmap's edge, under the stroke.
    public static void createRoundedRectBitmapFillStrokeAlt(float rx, float ry, int width, int height, float fa,
                                                            float fr, float fg, float fb, float sa, float sr, float sg,
                                                            float sb, float strokeWidth) {
        deliver(painter().roundedRect(true, rx, ry, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb),
                                      strokeWidth));
    }

    // The desktop host keeps no image assets: the asset's name in its tint (0xAARRGGBB), on a
    // bitmap fitted to it, so that whatever asks for one sees what it asked for.
    public static void createBitmapFromTintedAssetsImage(String name, int tint) {
        Font font = Host.resources().font("fonts/Arial.ttf", 16 * Host.device().density(), Font.PLAIN);
        deliver(FontText.fitted(name == null || name.isEmpty() ? "?" : name, font, new Color(tint, true), 1));
    }

    // A disc of the radius in the middle, its stroke inside the radius.
    public static void createCircleBitmapFillStroke(float radius, int width, int height, float fa, float fr, float fg,
                                                    float fb, float sa, float sr, float sg, float sb,
                                                    float strokeWidth) {
        deliver(painter().circle(radius, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb), strokeWidth));
    }

    // Colour 1 at the centre up to the fraction `inner` of the radius, fading to colour 2 at it.
    public static void createCircleBitmapGradient(float radius, int width, int height, float a1, float r1, float g1,
                                                  float b1, float a2, float r2, float g2, float b2, float inner) {
        deliver(painter().circleGradient(radius, width, height, color(a1, r1, g1, b1), color(a2, r2, g2, b2), inner));
    }

    // An X from corner to corner, p (a fraction of the size) in from each edge.
    public static void createXBitmapStroke(float p, int width, int height, float a, float r, float g, float b,
                                           float strokeWidth) {
        deliver(painter().x(p, width, height, color(a, r, g, b), strokeWidth));
    }

    public static void createStarBitmapFillStroke(int width, int height, float a, float r, float g, float b) {
        deliver(painter().star(width, height, color(a, r, g, b)));
    }

    // A line between two points given with y up from the bottom edge.
    public static void createLineBitmapStrokeAlt(int width, int height, float fromX, float fromY, float toX, float toY,
                                                 float lineWidth, float a, float r, float g, float b) {
        deliver(painter().line(width, height, fromX, fromY, toX, toY, lineWidth, color(a, r, g, b)));
    }

    // The flag asks for the drawable at the device's density rather than at one pixel a unit.
    public static void createDrawableBitmap(String name, boolean scaled) {
        deliver(new Drawables(Host.resources()).draw(name, scaled, Host.device().density()));
    }
}
