// The desktop host's entry: reads the command line, the catalogue and the resources, then opens
// the window, or plays the script headless (exit status 1 when an expectation failed, 2 when
// the script or the command line could not be carried out).
package com.zentoria.desktop;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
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
            catalogue = new Catalogue(options.volumes, writable);
        } catch (IOException e) {
            System.err.println("catalogue: " + e.getMessage());
            System.exit(2);
            return;
        }
        Volume.Puzzle first = options.puzzle == null ? catalogue.volumes().get(0).at(0) : catalogue.find(options.puzzle);
        if (first == null) {
            System.err.println("no volume holds " + options.puzzle);
            System.exit(2);
            return;
        }
        Resources resources = Resources.english(options.assets);
        Host.setResources(resources);
        Device device = options.device();
        if (options.headless)
            System.exit(headless(options, catalogue, writable, device, first));
        window(options, catalogue, writable, device, resources, options.puzzle == null ? null : first);
    }

    // Where the player's progress stays between runs.
    private static Path defaultWritable() {
        String data = System.getenv("XDG_DATA_HOME");
        Path base = data != null && !data.isEmpty() ? Paths.get(data) : Paths.get(System.getProperty("user.home"), ".local", "share");
        return base.resolve("kelvo");
    }

    private static int headless(Options options, Catalogue catalogue, Path writable, Device device,
                                Volume.Puzzle first) throws IOException {
        Files.createDirectories(options.out);
        HeadlessPlayer player = new HeadlessPlayer(options.out, System.out);
        Game game = new Game(options.library, writable, options.assets, device);
        Session session = new Session(game, catalogue, player::defer, player);
        Host.install(device, session);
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

    // Opens on the catalogue, or on `puzzle` when one was asked for.
    private static void window(Options options, Catalogue catalogue, Path writable, Device device,
                               Resources resources, Volume.Puzzle puzzle) throws Exception {
        EngineLoop loop = new EngineLoop();
        GameWindow[] window = new GameWindow[1];
        SwingUtilities.invokeAndWait(() -> {
            window[0] = new GameWindow(loop, catalogue, device, resources);
            window[0].show();
        });
        loop.start(() -> {
            Game game = new Game(options.library, writable, options.assets, device);
            Session session = new Session(game, catalogue, loop, window[0]);
            Host.install(device, session);
            loop.attach(game, window[0]::frame);
            window[0].ready(session);
            if (puzzle != null)
                session.play(puzzle);
        });
    }
}
