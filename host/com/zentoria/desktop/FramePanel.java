// The window's picture of the engine's surface: the last frame read back, at one pixel a pixel,
// with a short message over its bottom when the host has one to show. Frames arrive from the
// engine thread into a back image and are swapped in for painting.
package com.zentoria.desktop;

import java.awt.Color;
import java.awt.Dimension;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import javax.swing.JPanel;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

public final class FramePanel extends JPanel {
    private static final long serialVersionUID = 1L;
    // How long a message stays, in milliseconds.
    private static final int MESSAGE_MILLIS = 3500;

    private BufferedImage front;
    private BufferedImage back;
    private String message;
    private final Timer messageTimer = new Timer(MESSAGE_MILLIS, event -> {
        message = null;
        repaint();
    });

    public FramePanel(int width, int height) {
        setPreferredSize(new Dimension(width, height));
        setBackground(Color.BLACK);
        setFocusable(true);
        messageTimer.setRepeats(false);
    }

    // On the engine thread: the frame just drawn. A new size (a rotation) resizes the panel.
    public void show(int[] argb, int width, int height) {
        BufferedImage image = back;
        if (image == null || image.getWidth() != width || image.getHeight() != height)
            image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        // The raster's own words: setRGB would convert every pixel through the colour model.
        int[] raster = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
        System.arraycopy(argb, 0, raster, 0, Math.min(argb.length, raster.length));
        synchronized (this) {
            back = front;
            front = image;
        }
        SwingUtilities.invokeLater(() -> {
            Dimension size = new Dimension(width, height);
            if (!size.equals(getPreferredSize())) {
                setPreferredSize(size);
                if (SwingUtilities.getWindowAncestor(this) != null)
                    SwingUtilities.getWindowAncestor(this).pack();
            }
            repaint();
        });
    }

    // On the Swing thread.
    public void showMessage(String text) {
        message = text;
        messageTimer.restart();
        repaint();
    }

    @Override
    protected void paintComponent(Graphics graphics) {
        super.paintComponent(graphics);
        synchronized (this) {
            if (front != null)
                graphics.drawImage(front, 0, 0, null);
        }
        if (message == null)
            return;
        Graphics2D g = (Graphics2D) graphics.create();
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setFont(getFont().deriveFont(15f));
        FontMetrics metrics = g.getFontMetrics();
        int textWidth = Math.min(metrics.stringWidth(message), getWidth() - 40);
        int boxWidth = textWidth + 24, boxHeight = metrics.getHeight() + 16;
        int x = (getWidth() - boxWidth) / 2, y = getHeight() - boxHeight - 24;
        g.setColor(new Color(0, 0, 0, 200));
        g.fillRoundRect(x, y, boxWidth, boxHeight, 16, 16);
        g.setColor(Color.WHITE);
        g.setClip(x + 12, y, textWidth, boxHeight);
        g.drawString(message, x + 12, y + 8 + metrics.getAscent());
        g.dispose();
    }
}
