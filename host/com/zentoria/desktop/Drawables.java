// The host's drawable resources, drawn with Java 2D in white on transparent, since the core tints
// them: the solved badge, the solved title and the two arrows of the overlay's buttons. Sizes are
// in density-independent pixels, times the device density when the core asks for it.
package com.zentoria.desktop;

import com.zentoria.host.Bitmap;
import com.zentoria.drawing.Canvas;
import java.awt.AlphaComposite;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.geom.Ellipse2D;
import java.awt.geom.Path2D;

public final class Drawables {
    private final Resources resources;

    public Drawables(Resources resources) {
        this.resources = resources;
    }

    // The drawable of that name; null (reported) for a name the host has no drawable for.
    public Bitmap draw(String name, boolean scaled, float density) {
        float scale = scaled ? density : 1f;
        switch (name == null ? "" : name) {
        case "icon_puzzlesolved": return badge(scale);
        case "title_puzzlesolved": return title(scale);
        case "barbutton_prev": return arrow(scale, false);
        case "barbutton_next": return arrow(scale, true);
        default:
            resources.reportMissing("drawable", String.valueOf(name));
            return null;
        }
    }

    private static int px(float dp, float scale) {
        return Math.max(1, Math.round(dp * scale));
    }

    // A disc with a check mark cut out of it.
    private static Bitmap badge(float scale) {
        int side = px(56, scale);
        Canvas canvas = Canvas.of(side, side);
        canvas.g.setColor(Color.WHITE);
        canvas.g.fill(new Ellipse2D.Float(0, 0, side, side));
        Path2D.Float check = new Path2D.Float();
        check.moveTo(side * 0.27f, side * 0.52f);
        check.lineTo(side * 0.44f, side * 0.69f);
        check.lineTo(side * 0.75f, side * 0.35f);
        canvas.g.setComposite(AlphaComposite.Clear);
        canvas.g.setStroke(new BasicStroke(side * 0.1f, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
        canvas.g.draw(check);
        return canvas.finish();
    }

    // "Puzzle solved" in the bold narrow font, its bitmap fitted to the text.
    private Bitmap title(float scale) {
        Font font = resources.font("fonts/Arial Narrow Bold.ttf", 30 * scale, Font.PLAIN);
        return FontText.fitted(resources.text("host.titleSolved"), font, Color.WHITE, px(4, scale));
    }
    // A chevron pointing left (previous) or right (next).
    private static Bitmap arrow(float scale, boolean right) {
        int width = px(12, scale);
        int height = px(20, scale);
        Canvas canvas = Canvas.of(width, height);
        float line = 2.5f * scale;
        float near = line, far = width - line;
        Path2D.Float chevron = new Path2D.Float();
        chevron.moveTo(right ? near : far, line);
        chevron.lineTo(right ? far : near, height / 2f);
        chevron.lineTo(right ? near : far, height - line);
        canvas.g.setColor(Color.WHITE);
        canvas.g.setStroke(new BasicStroke(line, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
        canvas.g.draw(chevron);
        return canvas.finish();
    }
}
