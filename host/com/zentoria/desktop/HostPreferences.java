// What the desktop host remembers between runs, in "desktop.properties" of the writable folder:
// the puzzle open last with its volume, the dark appearance, the window's place and size, and
// whether the first bridge was built (the first-start hint is shown until then).
package com.zentoria.desktop;

import com.zentoria.hostkit.Catalogue;
import com.zentoria.hostkit.RecordFile;
import com.zentoria.hostkit.Volume;
import java.awt.Rectangle;
import java.io.IOException;
import java.nio.file.Path;

public final class HostPreferences {
    public static final String FILE = "desktop.properties";

    private final RecordFile record;

    private HostPreferences(RecordFile record) {
        this.record = record;
    }

    public static HostPreferences read(Path writable) {
        return new HostPreferences(RecordFile.read(writable.resolve(FILE)));
    }

    // The puzzle open last, found in its volume; null when none was or the catalogue lost it.
    public Volume.Puzzle lastPuzzle(Catalogue catalogue) {
        String volume = record.text("volume", ""), puzzle = record.text("puzzle", "");
        for (Volume candidate : catalogue.volumes())
            if (candidate.id.equals(volume))
                for (Volume.Puzzle each : candidate.puzzles())
                    if (each.id.equals(puzzle))
                        return each;
        return null;
    }

    public void setLastPuzzle(Volume.Puzzle puzzle) {
        record.set("volume", puzzle.volume.id);
        record.set("puzzle", puzzle.id);
    }

    public boolean dark(boolean fallback) {
        return record.flag("dark", fallback);
    }

    public void setDark(boolean dark) {
        record.set("dark", dark);
    }

    // The window's bounds on the screen; null when none are kept or they are no window's.
    public Rectangle window() {
        Rectangle bounds = new Rectangle(record.number("window.x", 0), record.number("window.y", 0),
                                         record.number("window.width", 0), record.number("window.height", 0));
        return bounds.width > 0 && bounds.height > 0 ? bounds : null;
    }

    public void setWindow(Rectangle bounds) {
        record.set("window.x", bounds.x);
        record.set("window.y", bounds.y);
        record.set("window.width", bounds.width);
        record.set("window.height", bounds.height);
    }

    public boolean builtFirstBridge() {
        return record.flag("builtFirstBridge", false);
    }

    public void setBuiltFirstBridge() {
        record.set("builtFirstBridge", true);
    }

    public void write() throws IOException {
        record.write();
    }
}
