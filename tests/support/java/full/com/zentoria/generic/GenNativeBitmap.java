// The test host's bitmap renderer: the host's shared Java 2D painter with block glyphs for text,
// handing each bitmap to the core through the native callback before it returns. Every call is
// recorded on the switchboard, whose answer for a method steers it: "render" (the default) draws;
// "none" returns without delivering; "raw W H b0 b1 ..." delivers exactly those bytes with that
// width and height, sound or not.
package com.zentoria.generic;

import com.zentoria.drawing.Bitmap;
import com.zentoria.drawing.BitmapPainter;
import com.zentoria.drawing.Canvas;
import com.zentoria.testhost.TestHost;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.geom.Ellipse2D;
import java.awt.geom.Rectangle2D;
import java.util.function.Supplier;

public final class GenNativeBitmap {
    private GenNativeBitmap() {}

    private static native void nativeInitBitmapDC(int width, int height, byte[] pixels);

    // Text as a row of block glyphs, one per character: the JDK's font code makes JNI calls that
    // -Xcheck:jni reports, and a test host only has to show where the text is and in what colour.
    private static void drawBlocks(Graphics2D g, String text, String fontName, int fontSize, int alignment, int width,
                                   int height, Color fill, Color stroke) {
        float advance = 0.6f * Math.max(1, fontSize);
        float glyphHeight = 0.7f * Math.max(1, fontSize);
        float textWidth = advance * text.length();
        float x = alignment < 0 ? 0 : alignment > 0 ? width - textWidth : (width - textWidth) / 2;
        float y = (height - glyphHeight) / 2;
        for (int i = 0; i < text.length(); ++i) {
            if (Character.isWhitespace(text.charAt(i)))
                continue;
            Rectangle2D glyph = new Rectangle2D.Float(x + i * advance + 0.1f * advance, y, 0.8f * advance, glyphHeight);
            g.setColor(fill);
            g.fill(glyph);
            if (stroke != null) {
                g.setColor(stroke);
                g.setStroke(new BasicStroke(1));
                g.draw(glyph);
            }
        }
    }

    private static final BitmapPainter painter = new BitmapPainter(GenNativeBitmap::drawBlocks);

    private static Color color(float a, float r, float g, float b) {
        return BitmapPainter.color(a, r, g, b);
    }

    // Records the call and does what its answer says; `draw` makes the bitmap (null: nothing to deliver).
    private static void render(String method, Supplier<Bitmap> draw, Object... arguments) {
        String answer = TestHost.answer("GenNativeBitmap." + method, "render", arguments);
        if (answer.startsWith("raw")) {
            String[] parts = answer.trim().split("\\s+");
            byte[] bytes = new byte[parts.length - 3];
            for (int i = 0; i < bytes.length; ++i)
                bytes[i] = (byte) Integer.parseInt(parts[i + 3]);
            nativeInitBitmapDC(Integer.parseInt(parts[1]), Integer.parseInt(parts[2]), bytes);
            return;
        }
        if (!answer.equals("render"))
            return;
        Bitmap bitmap = draw.get();
        if (bitmap != null)
            nativeInitBitmapDC(bitmap.width, bitmap.height, bitmap.rgba);
    }

    public static void createBitmapForText(String text, String fontName, int fontSize, int alignment, int width,
                                           int height, float a1, float r1, float g1, float b1, float a2, float r2,
                                           float g2, float b2) {
        render("createBitmapForText",
               () -> painter.text(text, fontName, fontSize, alignment, width, height, color(a1, r1, g1, b1),
                                  color(a2, r2, g2, b2)),
               text, fontName, fontSize, alignment, width, height, a1, r1, g1, b1, a2, r2, g2, b2);
    }

    public static void createBitmapCharCenteredInRectFillStroke(String text, String fontName, int width, int height,
                                                                float fa, float fr, float fg, float fb, float sa,
                                                                float sr, float sg, float sb, int fontSize) {
        render("createBitmapCharCenteredInRectFillStroke",
               () -> painter.textCentered(text, fontName, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb),
                                          fontSize),
               text, fontName, width, height, fa, fr, fg, fb, sa, sr, sg, sb, fontSize);
    }

    public static void createRoundedRectBitmapFillStroke(float rx, float ry, int width, int height, float fa, float fr,
                                                         float fg, float fb, float sa, float sr, float sg, float sb,
                                                         float strokeWidth) {
        render("createRoundedRectBitmapFillStroke",
               () -> painter.roundedRect(false, rx, ry, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb),
                                         strokeWidth),
               rx, ry, width, height, fa, fr, fg, fb, sa, sr, sg, sb, strokeWidth);
    }

    public static void createRoundedRectBitmapFillStrokeAlt(float rx, float ry, int width, int height, float fa,
                                                            float fr, float fg, float fb, float sa, float sr, float sg,
                                                            float sb, float strokeWidth) {
        render("createRoundedRectBitmapFillStrokeAlt",
               () -> painter.roundedRect(true, rx, ry, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb),
                                         strokeWidth),
               rx, ry, width, height, fa, fr, fg, fb, sa, sr, sg, sb, strokeWidth);
    }

    // The test host's assets are 16 x 16 squares of the tint (0xAARRGGBB).
    public static void createBitmapFromTintedAssetsImage(String name, int tint) {
        render("createBitmapFromTintedAssetsImage", () -> {
            Canvas canvas = Canvas.of(16, 16);
            canvas.g.setColor(new Color(tint, true));
            canvas.g.fillRect(0, 0, 16, 16);
            return canvas.finish();
        }, name, tint);
    }

    public static void createCircleBitmapFillStroke(float radius, int width, int height, float fa, float fr, float fg,
                                                    float fb, float sa, float sr, float sg, float sb,
                                                    float strokeWidth) {
        render("createCircleBitmapFillStroke",
               () -> painter.circle(radius, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb), strokeWidth),
               radius, width, height, fa, fr, fg, fb, sa, sr, sg, sb, strokeWidth);
    }

    public static void createCircleBitmapGradient(float radius, int width, int height, float a1, float r1, float g1,
                                                  float b1, float a2, float r2, float g2, float b2, float inner) {
        render("createCircleBitmapGradient",
               () -> painter.circleGradient(radius, width, height, color(a1, r1, g1, b1), color(a2, r2, g2, b2), inner),
               radius, width, height, a1, r1, g1, b1, a2, r2, g2, b2, inner);
    }

    public static void createXBitmapStroke(float p, int width, int height, float a, float r, float g, float b,
                                           float strokeWidth) {
        render("createXBitmapStroke", () -> painter.x(p, width, height, color(a, r, g, b), strokeWidth),
               p, width, height, a, r, g, b, strokeWidth);
    }

    public static void createStarBitmapFillStroke(int width, int height, float a, float r, float g, float b) {
        render("createStarBitmapFillStroke", () -> painter.star(width, height, color(a, r, g, b)),
               width, height, a, r, g, b);
    }

    public static void createLineBitmapStrokeAlt(int width, int height, float fromX, float fromY, float toX, float toY,
                                                 float lineWidth, float a, float r, float g, float b) {
        render("createLineBitmapStrokeAlt",
               () -> painter.line(width, height, fromX, fromY, toX, toY, lineWidth, color(a, r, g, b)),
               width, height, fromX, fromY, toX, toY, lineWidth, a, r, g, b);
    }

    // The test host's drawables are grey discs, 24 x 24, or 48 x 48 with the flag.
    public static void createDrawableBitmap(String name, boolean large) {
        int side = large ? 48 : 24;
        render("createDrawableBitmap", () -> {
            Canvas canvas = Canvas.of(side, side);
            canvas.g.setColor(Color.GRAY);
            canvas.g.fill(new Ellipse2D.Float(0, 0, side, side));
            return canvas.finish();
        }, name, large);
    }
}
