// The volumes the host offers, in the order of their folders, and where a puzzle's data lives:
// the data directory the core computes from the id, under the engine's writable folder.
package com.zentoria.desktop;

import com.zentoria.generic.GenAppUtils;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;

public final class Catalogue {
    // How far a player got with a puzzle, as its save document says.
    public enum Progress { NEW, STARTED, SOLVED }

    private final List<Volume> volumes = new ArrayList<>();
    private final Path writable;

    public Catalogue(List<Path> folders, Path writable) throws IOException {
        for (Path folder : folders)
            volumes.add(Volume.read(folder));
        if (volumes.isEmpty())
            throw new IOException("no volume of puzzles given");
        this.writable = writable;
    }

    public List<Volume> volumes() {
        return Collections.unmodifiableList(volumes);
    }

    // The first puzzle of that id in any volume; null when none has it.
    public Volume.Puzzle find(String id) {
        for (Volume volume : volumes)
            for (Volume.Puzzle puzzle : volume.puzzles())
                if (puzzle.id.equals(id))
                    return puzzle;
        return null;
    }

    // <writable><family>/puzzles/<id but its last two characters>/<id>, as the core computes it.
    public Path dataDir(String id) {
        String group = id.length() < 2 ? id : id.substring(0, id.length() - 2);
        return writable.resolve(GenAppUtils.FAMILY_NAME).resolve("puzzles").resolve(group).resolve(id);
    }

    // Puts the puzzle's file where the core reads it, unless the same file is there already (the
    // player's save beside it stays).
    public void install(Volume.Puzzle puzzle) throws IOException {
        Path directory = dataDir(puzzle.id);
        Path target = directory.resolve("pzf.xml");
        byte[] content = Files.readAllBytes(puzzle.file);
        if (Files.isRegularFile(target) && Arrays.equals(Files.readAllBytes(target), content))
            return;
        Files.createDirectories(directory);
        Files.write(target, content);
    }

    public Progress progress(Volume.Puzzle puzzle) {
        Path save = dataDir(puzzle.id).resolve("save.xml");
        try {
            if (!Files.isRegularFile(save))
                return Progress.NEW;
            String text = new String(Files.readAllBytes(save), StandardCharsets.UTF_8);
            return text.matches("(?s).*<flags[^>]*solved=\"true\".*") ? Progress.SOLVED : Progress.STARTED;
        } catch (IOException e) {
            return Progress.NEW;
        }
    }
}
