// A Java 2D drawing surface of one bitmap, anti-aliased, premultiplied; finish() turns it into
// the bytes the core takes. Sizes the core may not ask for are refused here, once for all shapes.
package com.zentoria.drawing;

import com.zentoria.host.Bitmap;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;

public final class Canvas {
    // The engine's textures stop at this side, so a larger bitmap would only cost memory.
    public static final int MAX_SIDE = 4096;

    public final BufferedImage image;
    public final Graphics2D g;

    private Canvas(int width, int height) {
        image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB_PRE);
        g = image.createGraphics();
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_STROKE_CONTROL, RenderingHints.VALUE_STROKE_PURE);
        g.setRenderingHint(RenderingHints.KEY_FRACTIONALMETRICS, RenderingHints.VALUE_FRACTIONALMETRICS_ON);
    }

    // A canvas of that size; null when a side is not positive or larger than MAX_SIDE.
    public static Canvas of(int width, int height) {
        if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE)
            return null;
        return new Canvas(width, height);
    }

    public Bitmap finish() {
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
        return new Bitmap(width, height, rgba);
    }
}
