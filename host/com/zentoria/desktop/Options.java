// The desktop host's command line: where the library, assets, volumes and the player's files are,
// the device to play, and for the headless player its script and where frames go.
package com.zentoria.desktop;

import com.zentoria.hostkit.Device;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;

public final class Options {
    public static final String USAGE = String.join("\n",
        "usage: kelvo-desktop [options]",
        "  --library FILE      libkelvo.so",
        "  --assets DIR        the engine's asset folder (fonts/)",
        "  --volumes DIR:...   volume folders, in catalogue order (replacing those given before)",
        "  --writable DIR      where the player's progress is kept",
        "  --puzzle ID         open this puzzle at once",
        "  --size WxH          play a device of this upright surface size in pixels, in a window of",
        "                      exactly that surface (default: a phone filling the screen; headless 540x960)",
        "  --density D         pixels per density-independent pixel (default: the screen's; headless 1.5;",
        "                      tablets 1)",
        "  --tablet            play a tablet (768x1024 unless --size) instead of a phone",
        "  --orientation N     start in quarter turn N (0 to 3) with --size or --tablet",
        "  --dark              start in the dark appearance",
        "  --headless          play --script without a window, on a fixed clock",
        "  --script FILE       the headless player's script ('-' for standard input)",
        "  --out DIR           where the headless player writes frames (default: the current folder)",
        "  --help              this text");

    private static final Set<String> VALUE_OPTIONS = Set.of("--library", "--assets", "--volumes", "--writable",
        "--puzzle", "--size", "--density", "--orientation", "--script", "--out");

    public Path library;
    public Path assets;
    public final List<Path> volumes = new ArrayList<>();
    public Path writable;
    public String puzzle;
    public Integer width, height;
    public Float density;
    public boolean tablet;
    public int orientation;
    public boolean dark;
    public boolean headless;
    public String script;
    public Path out = Paths.get(".");
    public boolean help;

    // Throws IllegalArgumentException with the reason for a line it cannot read.
    public static Options parse(String[] args) {
        Options options = new Options();
        for (int i = 0; i < args.length; ++i) {
            String option = args[i];
            switch (option) {
            case "--tablet": options.tablet = true; continue;
            case "--dark": options.dark = true; continue;
            case "--headless": options.headless = true; continue;
            case "--help": options.help = true; continue;
            default: break;
            }
            if (!VALUE_OPTIONS.contains(option))
                throw new IllegalArgumentException("unknown option " + option);
            if (i + 1 >= args.length)
                throw new IllegalArgumentException(option + " needs a value");
            String value = args[++i];
            try {
                switch (option) {
                case "--library": options.library = Paths.get(value); break;
                case "--assets": options.assets = Paths.get(value); break;
                case "--volumes":
                    options.volumes.clear();
                    for (String folder : value.split(":"))
                        if (!folder.isEmpty())
                            options.volumes.add(Paths.get(folder));
                    break;
                case "--writable": options.writable = Paths.get(value); break;
                case "--puzzle": options.puzzle = value; break;
                case "--size": {
                    int[] size = size(value);
                    options.width = size[0];
                    options.height = size[1];
                    break;
                }
                case "--density":
                    options.density = Float.parseFloat(value);
                    if (!(options.density >= 0.5f && options.density <= 8f))
                        throw new IllegalArgumentException("--density takes 0.5 to 8");
                    break;
                case "--orientation": options.orientation = Math.floorMod(Integer.parseInt(value), 4); break;
                case "--script": options.script = value; break;
                case "--out": options.out = Paths.get(value); break;
                }
            } catch (NumberFormatException | ArrayIndexOutOfBoundsException e) {
                throw new IllegalArgumentException(option + ": cannot read " + value);
            }
        }
        // Asking for help is never an error, whatever else the line holds.
        if (options.help)
            return options;
        if (options.library == null || options.assets == null || options.volumes.isEmpty())
            throw new IllegalArgumentException("--library, --assets and --volumes are needed");
        if (options.headless && options.script == null)
            throw new IllegalArgumentException("--headless needs --script");
        return options;
    }

    // "WxH" as {W, H}, 64 to 4096 pixels a side; IllegalArgumentException otherwise.
    public static int[] size(String text) {
        String[] sides = text.split("x");
        try {
            int[] size = {Integer.parseInt(sides[0]), Integer.parseInt(sides[1])};
            if (sides.length == 2 && size[0] >= 64 && size[1] >= 64 && size[0] <= 4096 && size[1] <= 4096)
                return size;
        } catch (NumberFormatException | ArrayIndexOutOfBoundsException e) {
            // reported below
        }
        throw new IllegalArgumentException("a size is WxH, 64 to 4096 pixels a side, not " + text);
    }

    public Device device() {
        int w = width != null ? width : tablet ? 768 : 540;
        int h = height != null ? height : tablet ? 1024 : 960;
        float d = density != null ? density : tablet ? 1f : 1.5f;
        return new Device(w, h, d, tablet, orientation, dark);
    }
}
