// The explained hint beside the board: the Hint command's text, shown until the player does
// anything else, and the words for how many hints a puzzle took, in the status line and the
// catalogue. The count is the core's, read back from the puzzle's data directory.
package com.zentoria.desktop;

import java.awt.Dimension;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.swing.BorderFactory;
import javax.swing.JTextArea;

public final class HintPanel extends JTextArea {
    private static final long serialVersionUID = 1L;
    // The file the core keeps the count in, in the puzzle's data directory.
    public static final String FILE = "hints.txt";
    private static final int WIDTH = 220;

    private final transient Resources resources;

    public HintPanel(Resources resources) {
        this.resources = resources;
        setEditable(false);
        setFocusable(false);
        setLineWrap(true);
        setWrapStyleWord(true);
        setOpaque(false);
        setBorder(BorderFactory.createEmptyBorder(12, 12, 12, 12));
        setPreferredSize(new Dimension(WIDTH, 0));
    }

    // On Swing's thread: the hint's words, or why there is none.
    public void showHint(String text, boolean solved) {
        setText(!text.isEmpty() ? text : resources.text(solved ? "host.noHint" : "host.noHintHere"));
    }

    public void clearHint() {
        if (!getText().isEmpty())
            setText("");
    }

    // "   Hints 2" for the status line; nothing before the first hint.
    public String status(int hintsUsed) {
        return hintsUsed > 0 ? "   " + resources.text("host.hints") + " " + hintsUsed : "";
    }

    // " (solved with 2 hints)" or " (2 hints so far)" for the catalogue; nothing without hints.
    public static String progress(Resources resources, Path dataDir, boolean solved) {
        int used = hintsUsed(dataDir);
        if (used == 0)
            return "";
        if (solved)
            return " (" + (used == 1 ? resources.text("host.solvedWithHint")
                                     : String.format(resources.text("host.solvedWithHints"), used)) + ")";
        return " (" + (used == 1 ? resources.text("host.hintSoFar") : String.format(resources.text("host.hintsSoFar"), used))
               + ")";
    }

    // The count as the core wrote it; a missing or broken file is none.
    static int hintsUsed(Path dataDir) {
        try {
            String text = new String(Files.readAllBytes(dataDir.resolve(FILE)), StandardCharsets.US_ASCII).trim();
            return text.matches("[0-9]{1,7}") ? Integer.parseInt(text) : 0;
        } catch (IOException e) {
            return 0;
        }
    }
}
