// The shapes the core asks its host to render, drawn with Java 2D: text, rounded rectangles,
// circles, gradients, X marks, stars and lines. Shared by the desktop host and the test host,
// which differ only in how they draw glyphs (a TextPainter). Colours arrive as alpha, red,
// green, blue floats; each method answers null for a size it cannot draw.
package com.zentoria.drawing;

import com.zentoria.host.Bitmap;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.MultipleGradientPaint;
import java.awt.RadialGradientPaint;
import java.awt.geom.Ellipse2D;
import java.awt.geom.Line2D;
import java.awt.geom.Path2D;
import java.awt.geom.RoundRectangle2D;

public final class BitmapPainter {
    // Draws a text into a canvas: the whole width and height are the text's box, alignment -1
    // left, 0 centre, 1 right; the stroke outlines the glyphs and may be null.
    public interface TextPainter {
        void draw(Graphics2D g, String text, String fontName, int fontSize, int alignment, int width, int height,
                  Color fill, Color stroke);
    }

    private final TextPainter textPainter;

    public BitmapPainter(TextPainter textPainter) {
        this.textPainter = textPainter;
    }

    private static float unit(float value) {
        return Math.max(0f, Math.min(1f, value));
    }

    // A colour from the core's floats, each clamped into 0 to 1 (NaN gives 0).
    public static Color color(float a, float r, float g, float b) {
        return new Color(unit(r), unit(g), unit(b), unit(a));
    }

    // Text in colour 1 on a background of colour 2.
    public Bitmap text(String text, String fontName, int fontSize, int alignment, int width, int height, Color color,
                       Color background) {
        Canvas canvas = Canvas.of(width, height);
        if (canvas == null)
            return null;
        canvas.g.setColor(background);
        canvas.g.fillRect(0, 0, width, height);
        textPainter.draw(canvas.g, text == null ? "" : text, fontName, fontSize, Integer.signum(alignment), width,
                         height, color, null);
        return canvas.finish();
    }

    // The text centred in the bitmap, filled and outlined.
    public Bitmap textCentered(String text, String fontName, int width, int height, Color fill, Color stroke,
                               int fontSize) {
        Canvas canvas = Canvas.of(width, height);
        if (canvas == null)
            return null;
        textPainter.draw(canvas.g, text == null ? "" : text, fontName, fontSize, 0, width, height, fill, stroke);
        return canvas.finish();
    }

    // Corner radii rx and ry; the plain variant fills inside the stroke, the "alt" one to the
    // bitmap's edge under the stroke.
    public Bitmap roundedRect(boolean alt, float rx, float ry, int width, int height, Color fill, Color stroke,
                              float strokeWidth) {
        Canvas canvas = Canvas.of(width, height);
        if (canvas == null)
            return null;
        float inset = strokeWidth / 2;
        RoundRectangle2D outline = new RoundRectangle2D.Float(inset, inset, width - strokeWidth, height - strokeWidth,
                                                              2 * rx, 2 * ry);
        canvas.g.setColor(fill);
        canvas.g.fill(alt ? new RoundRectangle2D.Float(0, 0, width, height, 2 * rx, 2 * ry) : outline);
        if (strokeWidth > 0) {
            canvas.g.setColor(stroke);
            canvas.g.setStroke(new BasicStroke(strokeWidth));
            canvas.g.draw(outline);
        }
        return canvas.finish();
    }

    // A disc of the radius in the middle, its stroke inside the radius.
    public Bitmap circle(float radius, int width, int height, Color fill, Color stroke, float strokeWidth) {
        Canvas canvas = Canvas.of(width, height);
        if (canvas == null)
            return null;
        float cx = width / 2f;
        float cy = height / 2f;
        canvas.g.setColor(fill);
        canvas.g.fill(new Ellipse2D.Float(cx - radius, cy - radius, 2 * radius, 2 * radius));
        if (strokeWidth > 0) {
            float r = radius - strokeWidth / 2;
            canvas.g.setColor(stroke);
            canvas.g.setStroke(new BasicStroke(strokeWidth));
            canvas.g.draw(new Ellipse2D.Float(cx - r, cy - r, 2 * r, 2 * r));
        }
        return canvas.finish();
    }

    // Colour 1 at the centre up to the fraction `inner` of the radius, fading to colour 2 at it;
    // nothing drawn for a radius that is not positive.
    public Bitmap circleGradient(float radius, int width, int height, Color center, Color edge, float inner) {
        Canvas canvas = Canvas.of(width, height);
        if (canvas == null)
            return null;
        if (radius > 0) {
            float cx = width / 2f;
            float cy = height / 2f;
            float stop = Math.max(0f, Math.min(0.99f, inner));
            canvas.g.setPaint(new RadialGradientPaint(cx, cy, radius, new float[] {stop, 1f},
                                                      new Color[] {center, edge},
                                                      MultipleGradientPaint.CycleMethod.NO_CYCLE));
            canvas.g.fill(new Ellipse2D.Float(cx - radius, cy - radius, 2 * radius, 2 * radius));
        }
        return canvas.finish();
    }

    // An X from corner to corner, p (a fraction of the size) in from each edge.
    public Bitmap x(float p, int width, int height, Color color, float strokeWidth) {
        Canvas canvas = Canvas.of(width, height);
        if (canvas == null)
            return null;
        float mx = p * width;
        float my = p * height;
        canvas.g.setColor(color);
        canvas.g.setStroke(new BasicStroke(Math.max(0f, strokeWidth), BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
        canvas.g.draw(new Line2D.Float(mx, my, width - mx, height - my));
        canvas.g.draw(new Line2D.Float(width - mx, my, mx, height - my));
        return canvas.finish();
    }

    // A filled five-pointed star touching the bitmap's edges.
    public Bitmap star(int width, int height, Color color) {
        Canvas canvas = Canvas.of(width, height);
        if (canvas == null)
            return null;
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
        canvas.g.setColor(color);
        canvas.g.fill(star);
        return canvas.finish();
    }

    // A line between two points given with y up from the bottom edge, round caps.
    public Bitmap line(int width, int height, float fromX, float fromY, float toX, float toY, float lineWidth,
                       Color color) {
        Canvas canvas = Canvas.of(width, height);
        if (canvas == null)
            return null;
        canvas.g.setColor(color);
        canvas.g.setStroke(new BasicStroke(Math.max(0f, lineWidth), BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
        canvas.g.draw(new Line2D.Float(fromX, height - fromY, toX, height - toY));
        return canvas.finish();
    }
}
