// The Help menu's dialogs: how to play (the rules in a few lines beside a board the headless
// player drew, "how-to-play.png" in the jar), every gesture and key, and what the game is.
package com.zentoria.desktop;

import java.awt.BorderLayout;
import java.awt.Component;
import java.io.IOException;
import java.io.InputStream;
import javax.imageio.ImageIO;
import javax.swing.BorderFactory;
import javax.swing.ImageIcon;
import javax.swing.JLabel;
import javax.swing.JOptionPane;
import javax.swing.JPanel;

public final class HelpDialogs {
    public static final String PICTURE = "how-to-play.png";
    // The width of the dialogs' text, in pixels.
    private static final int TEXT_WIDTH = 360;

    private final Component parent;
    private final Resources resources;

    public HelpDialogs(Component parent, Resources resources) {
        this.parent = parent;
        this.resources = resources;
    }

    public void howToPlay() {
        JPanel panel = new JPanel(new BorderLayout(16, 0));
        panel.add(text("host.howToText"), BorderLayout.CENTER);
        try (InputStream in = HelpDialogs.class.getResourceAsStream(PICTURE)) {
            if (in != null) {
                JLabel picture = new JLabel(new ImageIcon(ImageIO.read(in)));
                picture.setBorder(BorderFactory.createEtchedBorder());
                panel.add(picture, BorderLayout.WEST);
            }
        } catch (IOException e) {
            // The rules alone still say how to play.
        }
        show("host.howTo", panel);
    }

    public void keysAndMouse() {
        show("host.keys", text("host.keysText"));
    }

    public void about() {
        show("host.about", text("host.aboutText"));
    }

    // A text resource as wrapped HTML.
    private JLabel text(String key) {
        return new JLabel("<html><body style='width: " + TEXT_WIDTH + "px'>" + resources.text(key) + "</body></html>");
    }

    private void show(String title, Component content) {
        JOptionPane.showMessageDialog(parent, content, resources.text(title).replace("\u2026", ""),
                                      JOptionPane.PLAIN_MESSAGE);
    }
}
