// The desktop host's entry: reads the command line, the catalogue and the resources, then opens
// the window, or plays the script headless (exit status 1 when an expectation failed, 2 when
// the script or the command line could not be carried out).
package com.zentoria.desktop;

import com.zentoria.host.GenHost;
import com.zentoria.hostkit.Catalogue;
import com.zentoria.hostkit.Device;
import com.zentoria.hostkit.EngineLoop;
import com.zentoria.hostkit.Game;
import com.zentoria.hostkit.Session;
import com.zentoria.hostkit.Volume;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.awt.Dimension;
import java.awt.Toolkit;
import javax.swing.SwingUtilities;

public final class Main {
    private Main() {}

    public static void main(String[] args) throws Exception {
        Options options;
        try {
            options = Options.parse(args);
        } catch (IllegalArgumentException e) {
            System.err.println(e.getMessage() + "\n" + Options.USAGE);
            System.exit(2);
            return;
        }
        if (options.help) {
            System.out.println(Options.USAGE);
            return;
        }
        Path writable = options.writable != null ? options.writable
            : options.headless ? Files.createTempDirectory("kelvo-headless-") : defaultWritable();
        Files.createDirectories(writable);
        Catalogue catalogue;
        try {
            catalogue = new Catalogue(options.volumes, writable, DesktopHost.FAMILY_NAME);
        } catch (IOException e) {
            System.err.println("catalogue: " + e.getMessage());
            System.exit(2);
            return;
        }
        for (String problem : catalogue.problems())
            System.err.println("catalogue: left out " + problem);
        Volume.Puzzle first = options.puzzle == null ? catalogue.volumes().get(0).at(0) : catalogue.find(options.puzzle);
        if (first == null) {
            System.err.println("no volume holds " + options.puzzle);
            System.exit(2);
            return;
        }
        Resources resources = Resources.english(options.assets);
        if (options.headless)
            System.exit(headless(options, catalogue, writable, options.device(), resources, first));
        HostPreferences preferences = HostPreferences.read(writable);
        // Without a puzzle asked for, the one left last, else the catalogue.
        Volume.Puzzle resumed = options.puzzle != null ? first : preferences.lastPuzzle(catalogue);
        window(options, catalogue, writable, resources, preferences, resumed);
    }

    // Where the player's progress stays between runs.
    private static Path defaultWritable() {
        String data = System.getenv("XDG_DATA_HOME");
        Path base = data != null && !data.isEmpty() ? Paths.get(data) : Paths.get(System.getProperty("user.home"), ".local", "share");
        return base.resolve("kelvo");
    }

    private static int headless(Options options, Catalogue catalogue, Path writable, Device device,
                                Resources resources, Volume.Puzzle first) throws IOException {
        Files.createDirectories(options.out);
        HeadlessPlayer player = new HeadlessPlayer(options.out, System.out);
        Game game = new Game(options.library, writable, options.assets, device);
        Session session = new Session(game, catalogue, player::defer, player, resources::text);
        GenHost.install(new DesktopHost(device, resources, session));
        player.attach(session);
        System.out.println("writable: " + writable);
        session.play(first);
        try {
            player.play(HeadlessPlayer.lines(options.script));
            return 0;
        } catch (HeadlessPlayer.ScriptException e) {
            System.err.println("script: " + e.getMessage());
            return e.expectation ? 1 : 2;
        }
    }

    // The device the window plays: the one the command line describes (--size, --tablet: a window
    // of that exact surface), else a phone upright in a window that fits the screen, its density
    // the screen's (96 dots an inch is 1) unless --density gives one; dark as it was left.
    private static Device windowDevice(Options options, HostPreferences preferences) {
        boolean dark = options.dark || preferences.dark(false);
        if (options.width != null || options.tablet) {
            Device asked = options.device();
            asked.setDark(dark);
            return asked;
        }
        float density = options.density != null ? options.density
            : Math.max(1f, Math.min(4f, Toolkit.getDefaultToolkit().getScreenResolution() / 96f));
        // The window's size, given once it is shown.
        return new Device(540, 960, density, false, 0, dark);
    }

    // Opens on `puzzle`, or on the catalogue when there is none.
    private static void window(Options options, Catalogue catalogue, Path writable, Resources resources,
                               HostPreferences preferences, Volume.Puzzle puzzle) throws Exception {
        Device device = windowDevice(options, preferences);
        boolean exact = options.width != null || options.tablet;
        EngineLoop loop = new EngineLoop();
        GameWindow[] window = new GameWindow[1];
        SwingUtilities.invokeAndWait(() -> {
            InterfaceFont.install();
            window[0] = new GameWindow(loop, catalogue, device, resources, preferences);
            window[0].show(exact);
            Dimension surface = window[0].surfaceSize();
            if (!exact)
                device.resize(surface.width, surface.height);
        });
        loop.start(() -> {
            Game game = new Game(options.library, writable, options.assets, device);
            Session session = new Session(game, catalogue, loop, window[0], resources::text);
            GenHost.install(new DesktopHost(device, resources, session));
            loop.attach(game, window[0]::frame);
            window[0].ready(session);
            if (puzzle != null)
                session.play(puzzle);
        });
    }
}
