// The host's bitmap renderer as the core calls it: each call asks the installed host for its shape
// and hands the bitmap to the core through the native callback before it returns. A host that
// answers none delivers nothing, so the core makes no texture.
package com.zentoria.generic;

import com.zentoria.host.Bitmap;
import com.zentoria.host.GenHost;

public final class GenNativeBitmap {
    private GenNativeBitmap() {}

    private static native void nativeInitBitmapDC(int width, int height, byte[] pixels);

    private static void deliver(Bitmap bitmap) {
        if (bitmap != null)
            nativeInitBitmapDC(bitmap.width, bitmap.height, bitmap.rgba);
    }

    // Text in colour 1 on a background of colour 2.
    public static void createBitmapForText(String text, String fontName, int fontSize, int alignment, int width,
                                           int height, float a1, float r1, float g1, float b1, float a2, float r2,
                                           float g2, float b2) {
        deliver(GenHost.current().createBitmapForText(text, fontName, fontSize, alignment, width, height, a1, r1, g1,
                                                      b1, a2, r2, g2, b2));
    }

    // The text (string 1, in the font string 2 names) centred in width (int 1) x height (int 2),
    // filled and outlined, at font size int 3.
    public static void createBitmapCharCenteredInRectFillStroke(String text, String fontName, int width, int height,
                                                                float fa, float fr, float fg, float fb, float sa,
                                                                float sr, float sg, float sb, int fontSize) {
        deliver(GenHost.current().createBitmapCharCenteredInRectFillStroke(text, fontName, width, height, fa, fr, fg,
                                                                           fb, sa, sr, sg, sb, fontSize));
    }

    // Filled inside the stroke.
    public static void createRoundedRectBitmapFillStroke(float rx, float ry, int width, int height, float fa, float fr,
                                                         float fg, float fb, float sa, float sr, float sg, float sb,
                                                         float strokeWidth) {
        deliver(GenHost.current().createRoundedRectBitmapFillStroke(rx, ry, width, height, fa, fr, fg, fb, sa, sr, sg,
                                                                    sb, strokeWidth));
    }

    // Filled to the bitmap's edge, under the stroke.
    public static void createRoundedRectBitmapFillStrokeAlt(float rx, float ry, int width, int height, float fa,
                                                            float fr, float fg, float fb, float sa, float sr, float sg,
                                                            float sb, float strokeWidth) {
        deliver(GenHost.current().createRoundedRectBitmapFillStrokeAlt(rx, ry, width, height, fa, fr, fg, fb, sa, sr,
                                                                       sg, sb, strokeWidth));
    }

    // The tint is 0xAARRGGBB.
    public static void createBitmapFromTintedAssetsImage(String name, int tint) {
        deliver(GenHost.current().createBitmapFromTintedAssetsImage(name, tint));
    }

    // A disc of the radius in the middle, its stroke inside the radius.
    public static void createCircleBitmapFillStroke(float radius, int width, int height, float fa, float fr, float fg,
                                                    float fb, float sa, float sr, float sg, float sb,
                                                    float strokeWidth) {
        deliver(GenHost.current().createCircleBitmapFillStroke(radius, width, height, fa, fr, fg, fb, sa, sr, sg, sb,
                                                               strokeWidth));
    }

    // Colour 1 at the centre up to the fraction `inner` of the radius, fading to colour 2 at it.
    public static void createCircleBitmapGradient(float radius, int width, int height, float a1, float r1, float g1,
                                                  float b1, float a2, float r2, float g2, float b2, float inner) {
        deliver(GenHost.current().createCircleBitmapGradient(radius, width, height, a1, r1, g1, b1, a2, r2, g2, b2,
                                                             inner));
    }

    // An X from corner to corner, p (a fraction of the size) in from each edge.
    public static void createXBitmapStroke(float p, int width, int height, float a, float r, float g, float b,
                                           float strokeWidth) {
        deliver(GenHost.current().createXBitmapStroke(p, width, height, a, r, g, b, strokeWidth));
    }

    public static void createStarBitmapFillStroke(int width, int height, float a, float r, float g, float b) {
        deliver(GenHost.current().createStarBitmapFillStroke(width, height, a, r, g, b));
    }

    // A line between two points given with y up from the bottom edge.
    public static void createLineBitmapStrokeAlt(int width, int height, float fromX, float fromY, float toX, float toY,
                                                 float lineWidth, float a, float r, float g, float b) {
        deliver(GenHost.current().createLineBitmapStrokeAlt(width, height, fromX, fromY, toX, toY, lineWidth, a, r, g,
                                                            b));
    }

    // The flag asks for the drawable at the device's density rather than at one pixel a unit.
    public static void createDrawableBitmap(String name, boolean scaled) {
        deliver(GenHost.current().createDrawableBitmap(name, scaled));
    }
}
