// A small record of the host's own, a properties file written atomically: the new text
// goes to a temporary file beside it, which then replaces it in one step, so that a crash leaves
// the old record or the new one. A missing or broken record reads as empty, and every value falls
// back to its default: the record never stops the host.
package com.zentoria.hostkit;

import java.io.IOException;
import java.io.Reader;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

public final class RecordFile {
    private final Path path;
    private final Properties values = new Properties();

    private RecordFile(Path path) {
        this.path = path;
    }

    // The record at `path`, empty when there is none or it cannot be read.
    public static RecordFile read(Path path) {
        RecordFile record = new RecordFile(path);
        if (!Files.isRegularFile(path))
            return record;
        try (Reader in = Files.newBufferedReader(path, StandardCharsets.UTF_8)) {
            record.values.load(in);
        } catch (IOException | IllegalArgumentException e) {
            // Bytes that are no text, or a broken escape: the record starts again from defaults.
            record.values.clear();
        }
        return record;
    }

    public String text(String key, String fallback) {
        String value = values.getProperty(key);
        return value == null || value.isEmpty() ? fallback : value;
    }

    public boolean flag(String key, boolean fallback) {
        String value = values.getProperty(key, "");
        return value.equals("true") ? true : value.equals("false") ? false : fallback;
    }

    public int number(String key, int fallback) {
        try {
            return Integer.parseInt(values.getProperty(key, "").trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    public void set(String key, Object value) {
        values.setProperty(key, String.valueOf(value));
    }

    // Writes the record; an IOException leaves the previous one in place.
    public void write() throws IOException {
        Path folder = path.toAbsolutePath().getParent();
        Files.createDirectories(folder);
        Path temporary = Files.createTempFile(folder, path.getFileName().toString(), ".new");
        try {
            try (Writer out = Files.newBufferedWriter(temporary, StandardCharsets.UTF_8)) {
                values.store(out, null);
            }
            Files.move(temporary, path, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
        } finally {
            Files.deleteIfExists(temporary);
        }
    }
}
