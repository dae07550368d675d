// Where the core keeps a puzzle's files, computed as the core computes it, and the names the host
// lets become part of a path: volume and puzzle ids from a volume's folder are data, and one
// with a separator, a dot name or no bound could reach outside the writable folder.
package com.zentoria.hostkit;

import java.io.IOException;
import java.nio.file.Path;
import java.util.regex.Pattern;

public final class DataDirectory {
    // Longer than any id a volume of ours carries, short enough for every file system.
    public static final int MAX_NAME = 64;
    private static final Pattern PLAIN = Pattern.compile("[A-Za-z0-9_-]{1," + MAX_NAME + "}");

    private DataDirectory() {}

    // Letters, digits, "_" and "-", 1 to MAX_NAME of them: no separator, no dot, nothing a file
    // system reads specially; also the id less its last two characters is then one.
    public static boolean isPlainName(String name) {
        return name != null && PLAIN.matcher(name).matches();
    }

    // The name unchanged, or an IOException saying that the `what` ("puzzle id") is not a plain name.
    public static String plainName(String what, String name) throws IOException {
        if (!isPlainName(name))
            throw new IOException(what + " \"" + name + "\" is not a plain name (letters, digits, \"_\" and \"-\", "
                                  + "up to " + MAX_NAME + " characters)");
        return name;
    }

    // <writable>/<family>/puzzles/<id but its last two characters>/<id>: puzzles of one volume
    // share their ids but for the last two characters.
    public static Path of(Path writable, String family, String id) throws IOException {
        plainName("puzzle id", id);
        String group = id.length() < 2 ? id : id.substring(0, id.length() - 2);
        Path puzzles = writable.resolve(plainName("family name", family)).resolve("puzzles");
        return group.isEmpty() ? puzzles.resolve(id) : puzzles.resolve(group).resolve(id);
    }
}
