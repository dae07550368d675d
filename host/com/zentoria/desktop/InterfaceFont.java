// The font of the window's menus, lists and dialogs: one proportional font chosen by file (DejaVu
// Sans of fonts-dejavu-core, else Liberation Sans), which the set-up installs, so that the window
// looks the same on every machine whatever the font configuration makes of "sans-serif".
package com.zentoria.desktop;

import java.awt.Font;
import java.awt.FontFormatException;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Collections;
import javax.swing.UIManager;
import javax.swing.plaf.FontUIResource;

public final class InterfaceFont {
    public static final Path[] FILES = {Path.of("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                                        Path.of("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf")};
    private static final float SIZE = 13f;

    private InterfaceFont() {}

    // The first of the files that loads; null when none does (Swing's own fonts stay).
    public static Font load() {
        for (Path file : FILES) {
            if (!Files.isReadable(file))
                continue;
            try {
                return Font.createFont(Font.TRUETYPE_FONT, file.toFile()).deriveFont(SIZE);
            } catch (IOException | FontFormatException e) {
                System.err.println("host: font " + file + " unreadable: " + e.getMessage());
            }
        }
        return null;
    }

    // Makes the font every Swing component's, keeping each one's style (bold labels stay bold).
    public static void install() {
        Font font = load();
        if (font == null) {
            System.err.println("host: no interface font found; Swing's own is used");
            return;
        }
        for (Object key : Collections.list(UIManager.getDefaults().keys())) {
            if (UIManager.get(key) instanceof FontUIResource old)
                UIManager.put(key, new FontUIResource(font.deriveFont(old.getStyle())));
        }
    }
}
