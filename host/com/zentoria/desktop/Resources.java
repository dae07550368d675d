// The host's resources: colour resources with a light and a dark value each (colors.properties),
// English texts (strings.properties), both in the jar beside this class, and the font files of
// the engine's asset folder. A name the core asks for that is missing is reported once on stderr.
package com.zentoria.desktop;

import java.awt.Font;
import java.awt.FontFormatException;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Properties;
import java.util.Set;

public final class Resources {
    private final Map<String, int[]> colors = new HashMap<>();
    private final Properties strings;
    // The engine's asset folder, in which the font names the core passes ("fonts/Arial.ttf") are
    // found; null: the JDK's sans-serif font for every name.
    private final Path assetDir;
    private final Map<String, Font> fonts = new HashMap<>();
    private final Set<String> reported = new HashSet<>();

    private Resources(Properties colorTable, Properties strings, Path assetDir) {
        for (String name : colorTable.stringPropertyNames()) {
            String[] values = colorTable.getProperty(name).trim().split("\\s+");
            colors.put(name, new int[] {Integer.parseInt(values[0], 16), Integer.parseInt(values[1], 16)});
        }
        this.strings = strings;
        this.assetDir = assetDir;
    }

    private static Properties load(String name) {
        Properties properties = new Properties();
        try (InputStream in = Resources.class.getResourceAsStream(name)) {
            if (in == null)
                throw new IllegalStateException("resource " + name + " missing from the host jar");
            properties.load(new InputStreamReader(in, StandardCharsets.UTF_8));
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
        return properties;
    }

    public static Resources english() {
        return english(null);
    }

    public static Resources english(Path assetDir) {
        return new Resources(load("colors.properties"), load("strings.properties"), assetDir);
    }

    // Says once on stderr that the core asked for a resource the host lacks.
    public synchronized void reportMissing(String kind, String name) {
        if (reported.add(kind + name))
            System.err.println("host: no " + kind + " \"" + name + "\"");
    }

    // The colour as 0xRRGGBB in the given appearance; 0 (black) for an unknown name.
    public int color(String name, boolean dark) {
        int[] values = name == null ? null : colors.get(name);
        if (values == null) {
            reportMissing("colour resource", String.valueOf(name));
            return 0;
        }
        return values[dark ? 1 : 0];
    }

    // The text for the key; null when there is none.
    public String string(String key) {
        String text = key == null ? null : strings.getProperty(key);
        if (text == null)
            reportMissing("string", String.valueOf(key));
        return text;
    }

    // The host's own texts, which the core never asks for: the key itself when missing.
    public String text(String key) {
        String text = strings.getProperty(key);
        return text == null ? key : text;
    }

    // The font the core names ("fonts/Arial.ttf") at that pixel size and style.
    public synchronized Font font(String name, float size, int style) {
        Font base = fonts.computeIfAbsent(name == null ? "" : name, this::loadFont);
        return base.deriveFont(style, size);
    }

    private Font loadFont(String name) {
        if (assetDir != null && !name.isEmpty()) {
            Path file = assetDir.resolve(name);
            if (Files.isReadable(file)) {
                try (InputStream in = Files.newInputStream(file)) {
                    return Font.createFont(Font.TRUETYPE_FONT, in);
                } catch (IOException | FontFormatException e) {
                    System.err.println("host: font " + file + " unreadable: " + e.getMessage());
                }
            }
        }
        return new Font(Font.SANS_SERIF, Font.PLAIN, 12);
    }
}
