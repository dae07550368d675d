// The window's picture of the engine's surface: the last frame read back, at one pixel a pixel,
// with a short message over its bottom when the host has one to show, in as many lines as the
// picture's width needs. Frames arrive from the engine thread into the one image shown, only the
// part that changed, and only that part of the window is painted again. The panel's size is the
// surface's: the window decides it, the engine follows.
package com.zentoria.desktop;

import com.zentoria.hostkit.Game;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.util.ArrayList;
import java.util.List;
import javax.swing.JPanel;
import javax.swing.Timer;

public final class FramePanel extends JPanel {
    private static final long serialVersionUID = 1L;
    // How long a message stays, in milliseconds.
    private static final int MESSAGE_MILLIS = 3500;

    // Written by the engine thread and painted by Swing's, each holding the panel's lock: a
    // paint shows one whole frame, and the image always holds the last one.
    private BufferedImage image;
    private final int[] changed = new int[4];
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

    // On the engine thread: the frame just drawn, read whole into a new image, else only what
    // changed since the last read.
    public void show(Game drawn, int width, int height) {
        int left, top, changedWidth, changedHeight;
        synchronized (this) {
            boolean fresh = image == null || image.getWidth() != width || image.getHeight() != height;
            if (fresh)
                image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
            // Straight into the raster's own words: setRGB would convert every pixel through the
            // colour model, and an array between would be one more copy of the frame.
            int[] words = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
            if (fresh) {
                drawn.readFrame(words);
                changed[0] = changed[1] = 0;
                changed[2] = width;
                changed[3] = height;
            } else {
                drawn.readChanges(words, changed);
            }
            left = changed[0];
            top = changed[1];
            changedWidth = changed[2];
            changedHeight = changed[3];
        }
        if (changedWidth > 0 && changedHeight > 0)
            repaint(left, top, changedWidth, changedHeight);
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
            if (image != null)
                graphics.drawImage(image, 0, 0, null);
        }
        if (message == null)
            return;
        Graphics2D g = (Graphics2D) graphics.create();
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setFont(getFont().deriveFont(15f));
        FontMetrics metrics = g.getFontMetrics();
        List<String> lines = wrap(message, metrics, Math.max(40, getWidth() - 64));
        int textWidth = 0;
        for (String line : lines)
            textWidth = Math.max(textWidth, metrics.stringWidth(line));
        int boxWidth = textWidth + 24, boxHeight = metrics.getHeight() * lines.size() + 16;
        int x = (getWidth() - boxWidth) / 2, y = Math.max(0, getHeight() - boxHeight - 24);
        g.setColor(new Color(0, 0, 0, 200));
        g.fillRoundRect(x, y, boxWidth, boxHeight, 16, 16);
        g.setColor(Color.WHITE);
        for (int i = 0; i < lines.size(); ++i)
            g.drawString(lines.get(i), x + 12, y + 8 + metrics.getAscent() + i * metrics.getHeight());
        g.dispose();
    }

    // The words of `text` in lines no wider than `width` (a word longer than that alone on its line).
    private static List<String> wrap(String text, FontMetrics metrics, int width) {
        List<String> lines = new ArrayList<>();
        StringBuilder line = new StringBuilder();
        for (String word : text.split(" ")) {
            if (line.length() > 0 && metrics.stringWidth(line + " " + word) > width) {
                lines.add(line.toString());
                line.setLength(0);
            }
            line.append(line.length() > 0 ? " " : "").append(word);
        }
        lines.add(line.toString());
        return lines;
    }
}
