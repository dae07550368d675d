// The host's bitmap renderer: draws each shape with Java 2D, anti-aliased, and hands it to the
// core as premultiplied red, green, blue, alpha bytes, top row first, through the native
// callback, before it returns. Every call is recorded on the switchboard, whose answer for a
// method steers it: "render" (the default) draws; "none" returns without delivering;
// "raw W H b0 b1 ..." delivers exactly those bytes with that width and height, sound or not.
package com.zentoria.generic;

import com.zentoria.testhost.TestHost;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.MultipleGradientPaint;
import java.awt.RadialGradientPaint;
import java.awt.RenderingHints;
import java.awt.geom.Ellipse2D;
import java.awt.geom.Line2D;
import java.awt.geom.Path2D;
import java.awt.geom.Rectangle2D;
import java.awt.geom.RoundRectangle2D;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;

public final class GenNativeBitmap {
    private GenNativeBitmap() {}

    private static native void nativeInitBitmapDC(int width, int height, byte[] pixels);

    // A drawing surface of one bitmap; deliver() hands it over.
    private static final class Canvas {
        final BufferedImage image;
        final Graphics2D g;

        Canvas(int width, int height) {
            image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB_PRE);
            g = image.createGraphics();
            g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
            g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
            g.setRenderingHint(RenderingHints.KEY_STROKE_CONTROL, RenderingHints.VALUE_STROKE_PURE);
        }

        void deliver() {
            g.dispose();
            int width = image.getWidth();
            int height = image.getHeight();
            int[] argb = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
            byte[] rgba = new byte[width * height * 4];
            for (int i = 0; i < argb.length; ++i) {
                int p = argb[i];
                rgba[i * 4] = (byte) (p >> 16);
                rgba[i * 4 + 1] = (byte) (p >> 8);
                rgba[i * 4 + 2] = (byte) p;
                rgba[i * 4 + 3] = (byte) (p >>> 24);
            }
            nativeInitBitmapDC(width, height, rgba);
        }
    }

    // Records the call; a canvas to draw on, or null when the answer asked for something else
    // (done here) or the size cannot be drawn.
    private static Canvas begin(String method, int width, int height, Object... arguments) {
        String answer = TestHost.answer("GenNativeBitmap." + method, "render", arguments);
        if (answer.startsWith("raw")) {
            String[] parts = answer.trim().split("\\s+");
            byte[] bytes = new byte[parts.length - 3];
            for (int i = 0; i < bytes.length; ++i)
                bytes[i] = (byte) Integer.parseInt(parts[i + 3]);
            nativeInitBitmapDC(Integer.parseInt(parts[1]), Integer.parseInt(parts[2]), bytes);
            return null;
        }
        if (!answer.equals("render") || width <= 0 || height <= 0)
            return null;
        return new Canvas(width, height);
    }

    private static float unit(float value) {
        return Math.max(0f, Math.min(1f, value));
    }

    private static Color color(float a, float r, float g, float b) {
        return new Color(unit(r), unit(g), unit(b), unit(a));
    }

    // Text as a row of block glyphs, one per character: the JDK's font code makes JNI calls that
    // -Xcheck:jni reports, and a test host only has to show where the text is and in what colour.
    private static void drawText(Canvas canvas, String text, int fontSize, int alignment, Color color, Color stroke) {
        float advance = 0.6f * Math.max(1, fontSize);
        float glyphHeight = 0.7f * Math.max(1, fontSize);
        float textWidth = advance * text.length();
        int width = canvas.image.getWidth();
        float x = alignment < 0 ? 0 : alignment > 0 ? width - textWidth : (width - textWidth) / 2;
        float y = (canvas.image.getHeight() - glyphHeight) / 2;
        for (int i = 0; i < text.length(); ++i) {
            if (Character.isWhitespace(text.charAt(i)))
                continue;
            Rectangle2D glyph = new Rectangle2D.Float(x + i * advance + 0.1f * advance, y, 0.8f * advance, glyphHeight);
            canvas.g.setColor(color);
            canvas.g.fill(glyph);
            if (stroke != null) {
                canvas.g.setColor(stroke);
                canvas.g.setStroke(new BasicStroke(1));
                canvas.g.draw(glyph);
            }
        }
    }

    // Text in colour 1 on a background of colour 2.
    public static void createBitmapForText(String text, String fontName, int fontSize, int alignment, int width,
                                           int height, float a1, float r1, float g1, float b1, float a2, float r2,
                                           float g2, float b2) {
        Canvas canvas = begin("createBitmapForText", width, height, text, fontName, fontSize, alignment, width, height,
                              a1, r1, g1, b1, a2, r2, g2, b2);
        if (canvas == null)
            return;
        canvas.g.setColor(color(a2, r2, g2, b2));
        canvas.g.fillRect(0, 0, width, height);
        drawText(canvas, text, fontSize, alignment, color(a1, r1, g1, b1), null);
        canvas.deliver();
    }

    // The text (string 1; string 2 names its font), centred in width (int 1) x height (int 2), filled and
    // outlined, at font size int 3.
    public static void createBitmapCharCenteredInRectFillStroke(String text, String fontName, int width, int height,
                                                                float fa, float fr, float fg, float fb, float sa,
                                                                float sr, float sg, float sb, int fontSize) {
        Canvas canvas = begin("createBitmapCharCenteredInRectFillStroke", width, height, text, fontName, width, height,
                              fa, fr, fg, fb, sa, sr, sg, sb, fontSize);
        if (canvas == null)
            return;
        drawText(canvas, text, fontSize, 0, color(fa, fr, fg, fb), color(sa, sr, sg, sb));
        canvas.deliver();
    }

    private static void roundedRect(String method, boolean alt, float rx, float ry, int width, int height, float fa,
                                    float fr, float fg, float fb, float sa, float sr, float sg, float sb,
                                    float strokeWidth) {
        Canvas canvas = begin(method, width, height, rx, ry, width, height, fa, fr, fg, fb, sa, sr, sg, sb,
                              strokeWidth);
        if (canvas == null)
            return;
        float inset = strokeWidth / 2;
        RoundRectangle2D outline = new RoundRectangle2D.Float(inset, inset, width - strokeWidth, height - strokeWidth,
                                                              2 * rx, 2 * ry);
        canvas.g.setColor(color(fa, fr, fg, fb));
        if (alt)
            canvas.g.fill(new RoundRectangle2D.Float(0, 0, width, height, 2 * rx, 2 * ry));
        else
            canvas.g.fill(outline);
        if (strokeWidth > 0) {
            canvas.g.setColor(color(sa, sr, sg, sb));
            canvas.g.setStroke(new BasicStroke(strokeWidth));
            canvas.g.draw(outline);
        }
        canvas.deliver();
    }

    // Filled inside the stroke.
    public static void createRoundedRectBitmapFillStroke(float rx, float ry, int width, int height, float fa, float fr,
                                                         float fg, float fb, float sa, float sr, float sg, float sb,
                                                         float strokeWidth) {
        roundedRect("createRoundedRectBitmapFillStroke", false, rx, ry, width, height, fa, fr, fg, fb, sa, sr, sg, sb,
                    strokeWidth);
    }

    // Filled to the bitmap's edge, under the stroke.
    public static void createRoundedRectBitmapFillStrokeAlt(float rx, float ry, int width, int height, float fa,
                                                            float fr, float fg, float fb, float sa, float sr, float sg,
                                                            float sb, float strokeWidth) {
        roundedRect("createRoundedRectBitmapFillStrokeAlt", true, rx, ry, width, height, fa, fr, fg, fb, sa, sr, sg,
                    sb, strokeWidth);
    }

    // The test host's assets are 16 x 16 squares of the tint (0xAARRGGBB).
    public static void createBitmapFromTintedAssetsImage(String name, int tint) {
        Canvas canvas = begin("createBitmapFromTintedAssetsImage", 16, 16, name, tint);
        if (canvas == null)
            return;
        canvas.g.setColor(new Color(tint, true));
        canvas.g.fillRect(0, 0, 16, 16);
        canvas.deliver();
    }

    // A disc of the radius in the middle, its stroke inside the radius.
    public static void createCircleBitmapFillStroke(float radius, int width, int height, float fa, float fr, float fg,
                                                    float fb, float sa, float sr, float sg, float sb,
                                                    float strokeWidth) {
        Canvas canvas = begin("createCircleBitmapFillStroke", width, height, radius, width, height, fa, fr, fg, fb, sa,
                              sr, sg, sb, strokeWidth);
        if (canvas == null)
            return;
        float cx = width / 2f;
        float cy = height / 2f;
        canvas.g.setColor(color(fa, fr, fg, fb));
        canvas.g.fill(new Ellipse2D.Float(cx - radius, cy - radius, 2 * radius, 2 * radius));
        if (strokeWidth > 0) {
            float r = radius - strokeWidth / 2;
            canvas.g.setColor(color(sa, sr, sg, sb));
            canvas.g.setStroke(new BasicStroke(strokeWidth));
            canvas.g.draw(new Ellipse2D.Float(cx - r, cy - r, 2 * r, 2 * r));
        }
        canvas.deliver();
    }

    // Colour 1 at the centre up to the fraction `inner` of the radius, fading to colour 2 at it.
    public static void createCircleBitmapGradient(float radius, int width, int height, float a1, float r1, float g1,
                                                  float b1, float a2, float r2, float g2, float b2, float inner) {
        Canvas canvas = begin("createCircleBitmapGradient", width, height, radius, width, height, a1, r1, g1, b1, a2,
                              r2, g2, b2, inner);
        if (canvas == null || radius <= 0)
            return;
        float cx = width / 2f;
        float cy = height / 2f;
        float stop = Math.max(0f, Math.min(0.99f, inner));
        canvas.g.setPaint(new RadialGradientPaint(cx, cy, radius, new float[] {stop, 1f},
                                                  new Color[] {color(a1, r1, g1, b1), color(a2, r2, g2, b2)},
                                                  MultipleGradientPaint.CycleMethod.NO_CYCLE));
        canvas.g.fill(new Ellipse2D.Float(cx - radius, cy - radius, 2 * radius, 2 * radius));
        canvas.deliver();
    }

    // An X from corner to corner, p (a fraction of the size) in from each edge.
    public static void createXBitmapStroke(float p, int width, int height, float a, float r, float g, float b,
                                           float strokeWidth) {
        Canvas canvas = begin("createXBitmapStroke", width, height, p, width, height, a, r, g, b, strokeWidth);
        if (canvas == null)
            return;
        float mx = p * width;
        float my = p * height;
        canvas.g.setColor(color(a, r, g, b));
        canvas.g.setStroke(new BasicStroke(strokeWidth, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
        canvas.g.draw(new Line2D.Float(mx, my, width - mx, height - my));
        canvas.g.draw(new Line2D.Float(width - mx, my, mx, height - my));
        canvas.deliver();
    }

    // A filled five-pointed star touching the bitmap's edges.
    public static void createStarBitmapFillStroke(int width, int height, float a, float r, float g, float b) {
        Canvas canvas = begin("createStarBitmapFillStroke", width, height, width, height, a, r, g, b);
        if (canvas == null)
            return;
        Path2D.Float star = new Path2D.Float();
        for (int i = 0; i < 10; ++i) {
            double angle = Math.PI / 2 + i * Math.PI / 5;
            double scale = i % 2 == 0 ? 0.5 : 0.2;
            float x = (float) (width / 2.0 + Math.cos(angle) * width * scale);
            float y = (float) (height / 2.0 - Math.sin(angle) * height * scale);
            if (i == 0)
                star.moveTo(x, y);
            else
                star.lineTo(x, y);
        }
        star.closePath();
        canvas.g.setColor(color(a, r, g, b));
        canvas.g.fill(star);
        canvas.deliver();
    }

    // A line between two points given with y up from the bottom edge, round caps.
    public static void createLineBitmapStrokeAlt(int width, int height, float fromX, float fromY, float toX, float toY,
                                                 float lineWidth, float a, float r, float g, float b) {
        Canvas canvas = begin("createLineBitmapStrokeAlt", width, height, width, height, fromX, fromY, toX, toY,
                              lineWidth, a, r, g, b);
        if (canvas == null)
            return;
        canvas.g.setColor(color(a, r, g, b));
        canvas.g.setStroke(new BasicStroke(lineWidth, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
        canvas.g.draw(new Line2D.Float(fromX, height - fromY, toX, height - toY));
        canvas.deliver();
    }

    // The test host's drawables are grey discs, 24 x 24, or 48 x 48 with the flag.
    public static void createDrawableBitmap(String name, boolean large) {
        int side = large ? 48 : 24;
        Canvas canvas = begin("createDrawableBitmap", side, side, name, large);
        if (canvas == null)
            return;
        canvas.g.setColor(Color.GRAY);
        canvas.g.fill(new Ellipse2D.Float(0, 0, side, side));
        canvas.deliver();
    }
}
