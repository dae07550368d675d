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
import java.util.regex.Matcher;
import java.util.regex.Pattern;

public final class Catalogue {
    // How far a player got with a puzzle, as its save document says; a solved puzzle whose
    // solution the host revealed is REVEALED.
    public enum Progress { NEW, STARTED, SOLVED, REVEALED }

    // The host's own record of a puzzle, beside the core's files in its data directory.
    public static final String RECORD = "desktop.properties";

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
        String save = save(puzzle);
        if (save == null)
            return Progress.NEW;
        if (!save.matches("(?s).*<flags[^>]*solved=\"true\".*"))
            return Progress.STARTED;
        try {
            return record(puzzle).flag("revealed", false) ? Progress.REVEALED : Progress.SOLVED;
        } catch (IOException e) {
            return Progress.SOLVED;
        }
    }

    // The play time the save document keeps, in seconds; 0 without one.
    public long playTime(Volume.Puzzle puzzle) {
        String save = save(puzzle);
        Matcher total = save == null ? null : Pattern.compile("<time[^>]*\\stotal=\"(\\d{1,12})\"").matcher(save);
        return total != null && total.find() ? Long.parseLong(total.group(1)) : 0;
    }

    // The host's record of the puzzle; an IOException for an id that is not a plain name.
    public RecordFile record(Volume.Puzzle puzzle) throws IOException {
        return RecordFile.read(dataDir(puzzle.id).resolve(RECORD));
    }

    // The puzzle `step` places on from this one (-1 or 1), across volumes: after the last of a
    // volume the first of the next, before the first the last of the one before; null past the
    // catalogue's ends.
    public Volume.Puzzle neighbour(Volume.Puzzle puzzle, int step) {
        Volume.Puzzle inVolume = puzzle.volume.at(puzzle.index + step);
        if (inVolume != null)
            return inVolume;
        for (int v = volumes.indexOf(puzzle.volume) + step; v >= 0 && v < volumes.size(); v += step) {
            Volume volume = volumes.get(v);
            if (volume.size() > 0)
                return volume.at(step > 0 ? 0 : volume.size() - 1);
        }
        return null;
    }

    // The save document's text; null when there is none or it cannot be read.
    private String save(Volume.Puzzle puzzle) {
        try {
            Path save = dataDir(puzzle.id).resolve("save.xml");
            return Files.isRegularFile(save) ? new String(Files.readAllBytes(save), StandardCharsets.UTF_8) : null;
        } catch (IOException e) {
            return null;
        }
    }
}
