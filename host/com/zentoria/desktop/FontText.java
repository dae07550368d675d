// Text for the shared painter with the fonts the core names, read from the engine's asset folder:
// one line, aligned in the box's width and centred in its height, filled and optionally outlined.
package com.zentoria.desktop;

import com.zentoria.host.Bitmap;
import com.zentoria.drawing.BitmapPainter;
import com.zentoria.drawing.Canvas;
import java.awt.AlphaComposite;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.Shape;
import java.awt.font.FontRenderContext;
import java.awt.font.TextLayout;
import java.awt.geom.AffineTransform;

public final class FontText implements BitmapPainter.TextPainter {
    private final Resources resources;

    public FontText(Resources resources) {
        this.resources = resources;
    }

    // Anti-aliased with fractional metrics, as every canvas draws.
    private static final FontRenderContext context = new FontRenderContext(null, true, true);

    // One line of text in its colour on a bitmap fitted to it with `pad` pixels on every side;
    // null for an empty text.
    public static Bitmap fitted(String text, Font font, Color color, int pad) {
        if (text == null || text.isEmpty())
            return null;
        TextLayout layout = new TextLayout(text, font, context);
        Canvas canvas = Canvas.of(Math.min(Canvas.MAX_SIDE, (int) Math.ceil(layout.getAdvance()) + 2 * pad),
                                  (int) Math.ceil(layout.getAscent() + layout.getDescent()) + 2 * pad);
        if (canvas == null)
            return null;
        canvas.g.setComposite(AlphaComposite.Src);
        canvas.g.setColor(color);
        canvas.g.fill(layout.getOutline(AffineTransform.getTranslateInstance(pad, pad + layout.getAscent())));
        return canvas.finish();
    }

    @Override
    public void draw(Graphics2D g, String text, String fontName, int fontSize, int alignment, int width, int height,
                     Color fill, Color stroke) {
        if (text.isEmpty() || fontSize <= 0)
            return;
        Font font = resources.font(fontName, fontSize, Font.PLAIN);
        TextLayout layout = new TextLayout(text, font, g.getFontRenderContext());
        float textWidth = layout.getAdvance();
        float x = alignment < 0 ? 0 : alignment > 0 ? width - textWidth : (width - textWidth) / 2;
        float y = (height + layout.getAscent() - layout.getDescent()) / 2;
        Shape outline = layout.getOutline(AffineTransform.getTranslateInstance(x, y));
        g.setColor(fill);
        g.fill(outline);
        if (stroke != null && stroke.getAlpha() > 0) {
            g.setColor(stroke);
            g.setStroke(new BasicStroke(Math.max(1f, fontSize / 16f)));
            g.draw(outline);
        }
    }
}
