// The desktop host without a window: plays a script of gestures and commands on a fixed engine
// clock, 40 frames a second from a fixed start, so a script replays identically, and writes the
// frames it is asked for as PNG files. What the core tells the host is printed as "host: ...".
//
// A script has one command a line ("#" starts a comment). A target is "island N" (the centre of
// island N of the open puzzle, found on the last frame) or "X,Y" (view pixels). Seconds are of
// the engine clock.
//   wait S                      frames for S seconds
//   frame NAME                  writes the last frame as OUT/NAME.png and prints its path
//   tap T | press T [S]         a tap; a finger held S seconds (0.8) for a long press
//   drag T T [S] | flick T T    finger down, moving over S seconds (0.4; a flick 0.1), up
//   down T | move T [S] | up    a finger step by step, to catch a gesture in progress
//   pinch T F | pan T DX DY | wheel T STEPS    two-finger gestures as the mouse makes them
//   moves [FILE]                for each "join A B V", V flicks from island A to B (default:
//                               the open puzzle's moves file beside its puzzle file)
//   undo | redo | check | restart | reveal | prev | next | back | open ID
//   hint                        shows the next logical step and prints its text ("hint: ...")
//   errors on|off | time on|off | dark on|off | rotate
//   resize WxH                  the window resized: a surface of W x H pixels, the device upright
//   expect solved | expect unsolved | expect puzzle ID | expect errors N | expect undo on|off
//   expect hints N
//   where T                     prints the target's view pixel ("at: 120,300")
package com.zentoria.desktop;

import com.zentoria.hostkit.Device;
import com.zentoria.hostkit.Game;
import com.zentoria.hostkit.Session;
import com.zentoria.hostkit.Volume;
import java.awt.Rectangle;
import java.awt.geom.Point2D;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Instant;
import java.util.ArrayDeque;
import java.util.Arrays;
import java.util.Deque;
import java.util.Iterator;
import java.util.List;
import javax.imageio.ImageIO;

public final class HeadlessPlayer implements Session.View {
    // A command the script cannot carry out, or an expectation that failed.
    public static final class ScriptException extends Exception {
        private static final long serialVersionUID = 1L;
        public final boolean expectation;

        ScriptException(String message, boolean expectation) {
            super(message);
            this.expectation = expectation;
        }
    }

    // The engine clock at the first frame: any fixed moment does, this one reads well in saves.
    public static final double START = Instant.parse("2026-12-24T08:00:00Z").getEpochSecond();
    private static final int FRAMES_PER_SECOND = 40;

    private final Deque<Runnable> later = new ArrayDeque<>();
    private final PrintStream log;
    private final Path out;
    private Session session;
    private Game game;
    private MouseFingers fingers;
    private double clock = START;
    // The finger of down / move / up, while it is down.
    private Point2D.Float finger;

    public HeadlessPlayer(Path out, PrintStream log) {
        this.out = out;
        this.log = log;
    }

    // Deferred callbacks run here, after the call into the library that made them.
    public void defer(Runnable task) {
        later.add(task);
    }

    // Before the first puzzle opens, so that its clock starts on the fixed one.
    public void attach(Session running) {
        session = running;
        game = running.game();
        game.setClock(clock);
        fingers = new MouseFingers(game, game.device().density());
    }

    private void drain() {
        while (!later.isEmpty())
            later.poll().run();
    }

    private void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock += 1.0 / FRAMES_PER_SECOND;
            game.render(clock);
            drain();
        }
    }

    private static int framesFor(double seconds) {
        return Math.max(1, (int) Math.round(seconds * FRAMES_PER_SECOND));
    }

    // Plays the lines; the game goes to the background at the end, whatever happened.
    public void play(List<String> lines) throws ScriptException {
        try {
            drain();
            for (int i = 0; i < lines.size(); ++i) {
                String line = lines.get(i).replaceAll("#.*", "").trim();
                if (line.isEmpty())
                    continue;
                try {
                    run(Arrays.asList(line.split("\\s+")).iterator());
                } catch (ScriptException e) {
                    throw new ScriptException("line " + (i + 1) + " (" + line + "): " + e.getMessage(), e.expectation);
                } catch (RuntimeException | IOException e) {
                    throw new ScriptException("line " + (i + 1) + " (" + line + "): " + e, false);
                }
            }
            if (game.hasSurface()) {
                Game.Status status = game.status();
                log.println("status: solved " + status.solved + ", play time " + status.playTime + " s, errors "
                            + status.errors);
            }
        } finally {
            // A script that stopped with a finger down lifts it, as a hand leaving the screen.
            fingers.lift();
            finger = null;
            game.hide();
            drain();
        }
    }

    private static String next(Iterator<String> words, String what) throws ScriptException {
        if (!words.hasNext())
            throw new ScriptException("needs " + what, false);
        return words.next();
    }

    private static double number(Iterator<String> words, String what) throws ScriptException {
        String word = next(words, what);
        try {
            return Double.parseDouble(word);
        } catch (NumberFormatException e) {
            throw new ScriptException(what + " is not a number: " + word, false);
        }
    }

    private static double optional(Iterator<String> words, double fallback) throws ScriptException {
        return words.hasNext() ? number(words, "seconds") : fallback;
    }

    private static boolean onOff(Iterator<String> words) throws ScriptException {
        String word = next(words, "on or off");
        if (!word.equals("on") && !word.equals("off"))
            throw new ScriptException("on or off, not " + word, false);
        return word.equals("on");
    }

    private Point2D.Float target(Iterator<String> words) throws ScriptException, IOException {
        String word = next(words, "a target");
        if (word.equals("island"))
            return island((int) number(words, "an island number"));
        String[] xy = word.split(",");
        try {
            if (xy.length == 2)
                return new Point2D.Float(Float.parseFloat(xy[0]), Float.parseFloat(xy[1]));
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new ScriptException("a target is \"island N\" or \"X,Y\", not " + word, false);
    }

    private Point2D.Float island(int island) throws ScriptException, IOException {
        Device device = game.device();
        Rectangle board = BoardLocator.locate(game.readFrame(), device.width(), device.height(), device.dark());
        if (board == null)
            throw new ScriptException("the board is not on the frame", false);
        PuzzleLayout layout = PuzzleLayout.read(session.puzzle().file);
        if (layout.cellOf(island) == null)
            throw new ScriptException("the puzzle has no island " + island, false);
        return BoardLocator.islandCenter(board, layout, island, device.layoutOrientation(), device.tablet());
    }

    // A finger from `from` to `to` over that many frames, then up, and a frame for the core to follow.
    private void stroke(Point2D.Float from, Point2D.Float to, int steps) {
        stroke(MouseFingers.Mode.FINGER, from, to, steps);
    }

    // The same with the fingers the mouse makes in that mode (two for a pinch or a pan).
    private void stroke(MouseFingers.Mode mode, Point2D.Float from, Point2D.Float to, int steps) {
        fingers.press(from.x, from.y, mode);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            fingers.drag(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
            frames(1);
        }
        fingers.release(to.x, to.y);
        frames(2);
    }

    // Two fingers as the mouse makes them, the pointer going from `at` by (dx, dy).
    private void twoFingers(MouseFingers.Mode mode, Point2D.Float at, float dx, float dy) {
        stroke(mode, at, new Point2D.Float(at.x + dx, at.y + dy), 8);
    }

    // The last frame as a PNG file, opaque as a screen shows it (the framebuffer's alpha is not
    // the picture's).
    private void saveFrame(Path png) throws IOException {
        Device device = game.device();
        BufferedImage image = new BufferedImage(device.width(), device.height(), BufferedImage.TYPE_INT_RGB);
        image.setRGB(0, 0, device.width(), device.height(), game.readFrame(), 0, device.width());
        if (!ImageIO.write(image, "png", png.toFile()))
            throw new IOException("no PNG writer");
    }

    private void moves(Path file) throws ScriptException, IOException {
        for (String line : Files.readAllLines(file)) {
            String[] words = line.trim().split("\\s+");
            if (words.length != 4 || !words[0].equals("join"))
                continue;
            int a = Integer.parseInt(words[1]), b = Integer.parseInt(words[2]), count = Integer.parseInt(words[3]);
            for (int i = 0; i < count; ++i)
                stroke(island(a), island(b), 4);
        }
    }

    private void expect(Iterator<String> words) throws ScriptException {
        String what = next(words, "what to expect");
        Game.Status status = game.hasSurface() ? game.status() : null;
        boolean met;
        String seen;
        switch (what) {
        case "solved":
        case "unsolved":
            met = status != null && status.solved == what.equals("solved");
            seen = status == null ? "no game" : status.solved ? "solved" : "unsolved";
            break;
        case "puzzle": {
            String id = next(words, "a puzzle id");
            seen = session.puzzle() == null ? "none" : session.puzzle().id;
            met = seen.equals(id) && game.hasSurface();
            break;
        }
        case "errors": {
            int errors = (int) number(words, "a number of errors");
            met = status != null && status.errors == errors;
            seen = status == null ? "no game" : String.valueOf(status.errors);
            break;
        }
        case "undo": {
            boolean on = onOff(words);
            met = status != null && status.hasUndo == on;
            seen = status == null ? "no game" : status.hasUndo ? "undo on" : "undo off";
            break;
        }
        case "hints": {
            int used = (int) number(words, "a number of hints");
            met = status != null && status.hintsUsed == used;
            seen = status == null ? "no game" : String.valueOf(status.hintsUsed);
            break;
        }
        default: throw new ScriptException("cannot expect " + what, false);
        }
        if (!met)
            throw new ScriptException("expected " + what + ", found " + seen, true);
    }

    private void run(Iterator<String> words) throws ScriptException, IOException {
        String command = words.next();
        switch (command) {
        case "wait": frames(framesFor(number(words, "seconds"))); break;
        case "frame": {
            Path png = out.resolve(next(words, "a name") + ".png");
            saveFrame(png);
            log.println("frame: " + png);
            break;
        }
        case "tap": {
            Point2D.Float at = target(words);
            stroke(at, at, 1);
            break;
        }
        case "press": {
            Point2D.Float at = target(words);
            fingers.press(at.x, at.y, MouseFingers.Mode.FINGER);
            frames(framesFor(optional(words, 0.8)));
            fingers.release(at.x, at.y);
            frames(2);
            break;
        }
        case "drag":
        case "flick": {
            Point2D.Float from = target(words), to = target(words);
            stroke(from, to, framesFor(optional(words, command.equals("flick") ? 0.1 : 0.4)));
            break;
        }
        case "down": {
            if (fingers.isDown())
                throw new ScriptException("a finger is down already", false);
            finger = target(words);
            fingers.press(finger.x, finger.y, MouseFingers.Mode.FINGER);
            frames(1);
            break;
        }
        case "move": {
            if (finger == null)
                throw new ScriptException("no finger is down", false);
            Point2D.Float from = finger, to = target(words);
            int steps = framesFor(optional(words, 0.4));
            for (int i = 1; i <= steps; ++i) {
                fingers.drag(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
                frames(1);
            }
            finger = to;
            break;
        }
        case "up": {
            if (finger == null)
                throw new ScriptException("no finger is down", false);
            fingers.release(finger.x, finger.y);
            finger = null;
            frames(2);
            break;
        }
        case "pinch": {
            Point2D.Float at = target(words);
            float factor = (float) number(words, "a factor");
            // The pinch spreads by the pointer's way right: the factor's share of the fingers' spread.
            twoFingers(MouseFingers.Mode.PINCH, at, 40 * game.device().density() * (factor - 1), 0);
            break;
        }
        case "pan": {
            Point2D.Float at = target(words);
            twoFingers(MouseFingers.Mode.PAN, at, (float) number(words, "dx"), (float) number(words, "dy"));
            break;
        }
        case "wheel": {
            Point2D.Float at = target(words);
            fingers.wheel(at.x, at.y, (int) number(words, "steps"));
            frames(2);
            break;
        }
        case "moves": {
            if (session.puzzle() == null)
                throw new ScriptException("no puzzle is open", false);
            String name = session.puzzle().file.getFileName().toString().replace(".pzf.xml", ".moves");
            moves(words.hasNext() ? Path.of(words.next()) : session.puzzle().file.resolveSibling(name));
            break;
        }
        case "undo": game.undo(); frames(1); break;
        case "redo": game.redo(); frames(1); break;
        case "check": session.check(); frames(1); break;
        case "hint": log.println("hint: " + game.hint()); frames(1); break;
        case "restart": session.restart(); frames(1); break;
        case "reveal": session.reveal(); frames(1); break;
        case "prev": session.playNeighbour(-1); frames(1); break;
        case "next": session.playNeighbour(1); frames(1); break;
        case "back": session.leave(); break;
        case "open": {
            String id = next(words, "a puzzle id");
            Volume.Puzzle puzzle = session.catalogue().find(id);
            if (puzzle == null)
                throw new ScriptException("no volume holds " + id, false);
            session.play(puzzle);
            frames(1);
            break;
        }
        case "errors": session.setSetting(Game.SHOW_ERRORS, onOff(words)); frames(1); break;
        case "time": session.setSetting(Game.SHOW_TIME, onOff(words)); frames(1); break;
        case "dark": session.setDark(onOff(words)); frames(1); break;
        case "rotate": session.rotate(); frames(1); break;
        case "resize": {
            try {
                int[] size = Options.size(next(words, "a size WxH"));
                session.resize(size[0], size[1]);
            } catch (IllegalArgumentException e) {
                throw new ScriptException(e.getMessage(), false);
            }
            frames(1);
            break;
        }
        case "expect": expect(words); break;
        case "where": {
            Point2D.Float at = target(words);
            log.println("at: " + Math.round(at.x) + "," + Math.round(at.y));
            break;
        }
        default: throw new ScriptException("unknown command " + command, false);
        }
        if (words.hasNext())
            throw new ScriptException("more than the command takes: " + words.next(), false);
        drain();
    }

    public static List<String> lines(String script) throws IOException {
        if (script.equals("-"))
            return Arrays.asList(new String(System.in.readAllBytes()).split("\n"));
        return Files.readAllLines(Path.of(script));
    }

    @Override
    public void opened(Volume.Puzzle puzzle) {
        log.println("host: opened " + puzzle.id + " (" + (puzzle.index + 1) + " of " + puzzle.volume.id + ")");
    }

    @Override
    public void message(String text) {
        log.println("host: message \"" + text + "\"");
    }

    @Override
    public void exited() {
        log.println("host: back to the catalogue");
    }
}
