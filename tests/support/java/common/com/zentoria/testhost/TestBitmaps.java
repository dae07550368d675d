// The test host's drawings: the host's shared Java 2D painter with block glyphs for text, and the
// test host's own assets (16 x 16 squares of the tint) and drawables (grey discs, 24 x 24, or
// 48 x 48 with the flag).
package com.zentoria.testhost;

import com.zentoria.drawing.BitmapPainter;
import com.zentoria.drawing.Canvas;
import com.zentoria.host.Bitmap;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.geom.Ellipse2D;
import java.awt.geom.Rectangle2D;

final class TestBitmaps {
    final BitmapPainter painter = new BitmapPainter(TestBitmaps::drawBlocks);

    static Color color(float a, float r, float g, float b) {
        return BitmapPainter.color(a, r, g, b);
    }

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

    // The tint is 0xAARRGGBB.
    static Bitmap asset(int tint) {
        Canvas canvas = Canvas.of(16, 16);
        canvas.g.setColor(new Color(tint, true));
        canvas.g.fillRect(0, 0, 16, 16);
        return canvas.finish();
    }

    static Bitmap drawable(boolean large) {
        int side = large ? 48 : 24;
        Canvas canvas = Canvas.of(side, side);
        canvas.g.setColor(Color.GRAY);
        canvas.g.fill(new Ellipse2D.Float(0, 0, side, side));
        return canvas.finish();
    }
}
