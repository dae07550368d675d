// The volumes the host offers, in the order of their folders, and where a puzzle's data lives:
// the data directory the core computes from the id, under the engine's writable folder. A folder
// whose volume cannot be read is left out, and why is kept for the host to show.
package com.zentoria.hostkit;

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
    private final List<String> problems = new ArrayList<>();
    private final Path writable;
    private final String family;

    // `family` is the family name the host gives the core, which names its data directories. An
    // IOException when no folder holds a volume that can be read, with every folder's reason.
    public Catalogue(List<Path> folders, Path writable, String family) throws IOException {
        for (Path folder : folders) {
            try {
                volumes.add(Volume.read(folder));
            } catch (IOException e) {
                problems.add(e.getMessage());
            }
        }
        if (volumes.isEmpty())
            throw new IOException(problems.isEmpty() ? "no volume of puzzles given" : String.join("; ", problems));
        this.writable = writable;
        this.family = family;
    }

    public List<Volume> volumes() {
        return Collections.unmodifiableList(volumes);
    }

    // Why each folder left out was refused, one message a folder.
    public List<String> problems() {
        return Collections.unmodifiableList(problems);
    }

    // The first puzzle of that id in any volume; null when none has it.
    public Volume.Puzzle find(String id) {
        for (Volume volume : volumes)
            for (Volume.Puzzle puzzle : volume.puzzles())
                if (puzzle.id.equals(id))
                    return puzzle;
        return null;
    }

    // The puzzle's data directory under the writable folder; an IOException for an id that is not
    // a plain name.
    public Path dataDir(String id) throws IOException {
        return DataDirectory.of(writable, family, id);
    }

    // Puts the puzzle's file where the core reads it, unless the same file is there already (the
    // player's save beside it stays). Nothing is written for an id that is not a plain name.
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
        try {
            Path save = dataDir(puzzle.id).resolve("save.xml");
            if (!Files.isRegularFile(save))
                return Progress.NEW;
            String text = new String(Files.readAllBytes(save), StandardCharsets.UTF_8);
            return text.matches("(?s).*<flags[^>]*solved=\"true\".*") ? Progress.SOLVED : Progress.STARTED;
        } catch (IOException e) {
            return Progress.NEW;
        }
    }
}
