// A volume of puzzles: a folder of puzzle files "<id>.pzf.xml" with its "volume.properties",
// which names the volume ("id", "title") and its puzzles in play order ("puzzles", ids separated
// by spaces). Both kinds of id must be plain names: they become parts of paths.
package com.zentoria.hostkit;

import java.io.IOException;
import java.io.Reader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Properties;

public final class Volume {
    // One puzzle of a volume, at its place in the play order.
    public static final class Puzzle {
        public final Volume volume;
        public final String id;
        public final int index;
        public final Path file;

        Puzzle(Volume volume, String id, int index, Path file) {
            this.volume = volume;
            this.id = id;
            this.index = index;
            this.file = file;
        }

        @Override
        public String toString() {
            return id;
        }
    }

    public final String id;
    public final String title;
    private final List<Puzzle> puzzles = new ArrayList<>();

    private Volume(String id, String title) {
        this.id = id;
        this.title = title;
    }

    // Reads the folder's volume; an IOException names what is missing, unreadable or not a plain name.
    public static Volume read(Path folder) throws IOException {
        Properties properties = new Properties();
        Path description = folder.resolve("volume.properties");
        try (Reader in = Files.newBufferedReader(description, StandardCharsets.UTF_8)) {
            properties.load(in);
        }
        String id = properties.getProperty("id", "").trim();
        String list = properties.getProperty("puzzles", "").trim();
        if (id.isEmpty() || list.isEmpty())
            throw new IOException(description + ": needs an id and a list of puzzles");
        Volume volume = new Volume(plainName(description, "volume id", id), properties.getProperty("title", id).trim());
        for (String puzzleId : list.split("\\s+")) {
            // Checked before it names a file: an absolute or "../" id would reach outside the folder.
            plainName(description, "puzzle id", puzzleId);
            Path file = folder.resolve(puzzleId + ".pzf.xml");
            if (!Files.isReadable(file))
                throw new IOException(file + ": missing");
            volume.puzzles.add(new Puzzle(volume, puzzleId, volume.puzzles.size(), file));
        }
        return volume;
    }

    private static String plainName(Path description, String what, String name) throws IOException {
        try {
            return DataDirectory.plainName(what, name);
        } catch (IOException e) {
            throw new IOException(description + ": " + e.getMessage());
        }
    }

    public List<Puzzle> puzzles() {
        return Collections.unmodifiableList(puzzles);
    }

    public int size() {
        return puzzles.size();
    }

    // The puzzle at that index; null outside the volume.
    public Puzzle at(int index) {
        return index >= 0 && index < puzzles.size() ? puzzles.get(index) : null;
    }

    @Override
    public String toString() {
        return title;
    }
}
