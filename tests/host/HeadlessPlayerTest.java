// The headless player end to end on libkelvo.so: a sample puzzle solved by finger gestures shows
// the solved overlay and saves itself solved, the overlay's previous and next buttons reach the
// host, islands are still found and joined in the dark appearance and after a quarter turn, the
// mouse's wheel and pinch zoom the board, a resized surface is filled, Check says what it found,
// a revealed puzzle is kept apart, Next crosses volumes, the host's preferences read back, volume
// and puzzle ids that are not plain names never become paths, every entry the host declares is
// the library's, and the Hint command shows a hint on the board and counts it where the catalogue
// reads it.
// Run as: java -cp <this jar>:<host jar> com.zentoria.desktop.HeadlessPlayerTest LIBRARY ASSETS PUZZLES
package com.zentoria.desktop;

import com.zentoria.generic.GenAppUtils;
import com.zentoria.generic.GenPuzzleActivity;
import com.zentoria.host.GenHost;
import com.zentoria.hostkit.Catalogue;
import com.zentoria.hostkit.Device;
import com.zentoria.hostkit.Game;
import com.zentoria.hostkit.Session;
import com.zentoria.hostkit.Volume;
import java.awt.Rectangle;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Set;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import javax.imageio.ImageIO;

public final class HeadlessPlayerTest {
    private static int passed;
    private static int failed;

    private static boolean check(boolean condition, String what) {
        if (condition) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
        return condition;
    }

    private final Path writable;
    private final ByteArrayOutputStream printed = new ByteArrayOutputStream();
    private final Path out;
    private final Path puzzles;
    private final Catalogue catalogue;
    private final Resources resources;
    private final HeadlessPlayer player;
    private final Session session;

    private HeadlessPlayerTest(String[] args) throws IOException {
        writable = Files.createTempDirectory("kelvo-player-test-");
        out = writable.resolve("frames");
        Files.createDirectories(out);
        puzzles = Paths.get(args[2]);
        catalogue = new Catalogue(List.of(puzzles), writable, DesktopHost.FAMILY_NAME);
        resources = Resources.english(Paths.get(args[1]));
        Device device = Device.phone();
        player = new HeadlessPlayer(out, new PrintStream(printed, true, StandardCharsets.UTF_8));
        Game game = new Game(Paths.get(args[0]), writable, Paths.get(args[1]), device);
        session = new Session(game, catalogue, player::defer, player, resources::text);
        GenHost.install(new DesktopHost(device, resources, session));
        player.attach(session);
    }

    // Plays the lines; true when the whole script ran. What the player printed is kept.
    private boolean play(String... lines) {
        try {
            player.play(Arrays.asList(lines));
            return true;
        } catch (HeadlessPlayer.ScriptException e) {
            System.out.println("script: " + e.getMessage());
            return false;
        }
    }

    private String takePrinted() {
        String text = printed.toString(StandardCharsets.UTF_8);
        printed.reset();
        return text;
    }

    private BufferedImage frame(String name) throws IOException {
        return ImageIO.read(out.resolve(name + ".png").toFile());
    }

    private static int[] argb(BufferedImage image) {
        return image.getRGB(0, 0, image.getWidth(), image.getHeight(), null, 0, image.getWidth());
    }

    // Pixels above row `bottom` within a few steps of the colour.
    private static int pixelsAbove(BufferedImage image, int bottom, int rgb) {
        int count = 0;
        for (int y = 0; y < Math.min(bottom, image.getHeight()); ++y)
            for (int x = 0; x < image.getWidth(); ++x) {
                int p = image.getRGB(x, y);
                if (Math.abs(((p >> 16) & 0xff) - ((rgb >> 16) & 0xff)) <= 3
                    && Math.abs(((p >> 8) & 0xff) - ((rgb >> 8) & 0xff)) <= 3
                    && Math.abs((p & 0xff) - (rgb & 0xff)) <= 3)
                    ++count;
            }
        return count;
    }

    private void solvedByGestures() throws IOException {
        if (!check(play("open KelvoB0701", "wait 1", "frame start", "moves", "wait 3", "expect solved", "frame solved",
                        // Anywhere off the two buttons leaves the puzzle.
                        "tap 270,40", "wait 0.5"),
                   "the sample is solved by flicks between its islands"))
            return;
        String printed = takePrinted();
        check(printed.contains("host: back to the catalogue"), "a tap on the overlay leaves the puzzle: " + printed);
        // The title and the badge above the board, tinted in the family colour, are the overlay's.
        int tint = resources.color("mode_family_white_color", false);
        BufferedImage start = frame("start"), solved = frame("solved");
        Rectangle startBoard = BoardLocator.locate(argb(start), start.getWidth(), start.getHeight(), false);
        Rectangle solvedBoard = BoardLocator.locate(argb(solved), solved.getWidth(), solved.getHeight(), false);
        check(startBoard != null && solvedBoard != null, "the board is on both frames");
        if (startBoard == null || solvedBoard == null)
            return;
        check(pixelsAbove(start, startBoard.y, tint) == 0, "nothing in the family colour above the board at the start");
        check(pixelsAbove(solved, solvedBoard.y, tint) > 500, "the overlay's title is above the solved board");
        check(solvedBoard.width < startBoard.width, "the solved board shrank into its square");
        String save = Files.readString(catalogue.dataDir("KelvoB0701").resolve("save.xml"));
        check(save.matches("(?s).*<flags solved=\"true\"\\s*/>.*"), "the save says solved: " + save);
    }

    // The overlay's buttons sit near the bottom, either side of the board's centre line.
    private static final String PREV_BUTTON = "220,880";
    private static final String NEXT_BUTTON = "320,880";

    private void previousAndNextReachTheHost() {
        check(play("open KelvoB0701", "wait 1", "tap " + PREV_BUTTON, "wait 0.5", "expect puzzle KelvoB0701",
                   "tap " + NEXT_BUTTON, "wait 1", "expect puzzle KelvoB1001", "expect unsolved", "reveal", "wait 3",
                   "expect solved", "tap " + PREV_BUTTON, "wait 1", "expect puzzle KelvoB0701"),
              "previous does nothing on the first puzzle; next and then previous switch puzzles");
        String printed = takePrinted();
        check(printed.indexOf("host: opened KelvoB1001 (2 of KelvoSamples)") >= 0, "next opened the second: " + printed);
    }

    private void darkAndTurned() {
        // The first move of the 15 x 15 sample joins islands 0 and 1.
        check(play("open KelvoB1501", "dark on", "wait 1", "flick island 0 island 1", "expect undo on"),
              "a flick in the dark appearance");
        check(session.puzzle().id.equals("KelvoB1501"), "the 15 x 15 sample is open");
        check(play("open KelvoB1501", "wait 1", "undo", "expect undo off", "rotate", "wait 1", "where island 0",
                   "flick island 0 island 1", "expect undo on"),
              "a flick after a quarter turn");
        String printed = takePrinted();
        check(printed.contains("at: "), "where prints the island's place: " + printed);
        check(session.game().device().orientation() == 1 && session.game().device().width() == 960, "the device turned");
    }

    // The board's width on a frame, in the appearance the device has now; 0 when it is not there.
    private int boardWidth(String name) throws IOException {
        BufferedImage image = frame(name);
        Rectangle board = BoardLocator.locate(argb(image), image.getWidth(), image.getHeight(),
                                              session.game().device().dark());
        return board == null ? 0 : board.width;
    }

    // The wheel and the pinch of the mouse reach the core as two fingers, which zoom the board.
    private void wheelAndPinchZoom() throws IOException {
        String centre = session.game().device().width() / 2 + "," + session.game().device().height() / 2;
        if (!check(play("open KelvoB1501", "wait 1", "frame fitted", "wheel " + centre + " -2", "wait 1", "frame wheeled",
                        "pinch " + centre + " 0.5", "wait 1", "frame pinched"),
                   "the wheel and the pinch play"))
            return;
        int fitted = boardWidth("fitted"), wheeled = boardWidth("wheeled"), pinched = boardWidth("pinched");
        check(fitted > 0 && wheeled > fitted, "two wheel steps zoom in: " + fitted + " -> " + wheeled);
        check(pinched > 0 && pinched < wheeled, "a pinch zooms out again: " + wheeled + " -> " + pinched);
    }

    // A resized window's surface: the board fills it within its margins, wide and tall, stays
    // hit-testable at its new place, and a solved board keeps its overlay above it.
    private void resizedSurfaceFills() throws IOException {
        if (!check(play("open KelvoB1001", "restart", "dark off", "wait 1", "resize 900x500", "wait 1", "frame wide",
                        "flick island 0 island 1", "expect undo on", "undo", "resize 400x800", "wait 1", "frame tall",
                        "flick island 0 island 1", "expect undo on"),
                   "a board played in a wide and in a tall window"))
            return;
        String[][] cases = {{"wide", "900", "500"}, {"tall", "400", "800"}};
        for (String[] c : cases) {
            BufferedImage image = frame(c[0]);
            int width = Integer.parseInt(c[1]), height = Integer.parseInt(c[2]);
            Rectangle board = BoardLocator.locate(argb(image), image.getWidth(), image.getHeight(), false);
            check(image.getWidth() == width && image.getHeight() == height, c[0] + ": the frame has the new size");
            check(board != null && board.width >= 0.9 * Math.min(width, height) && board.x >= 0
                      && board.x + board.width <= width && board.y + board.height <= height
                      && Math.abs(board.getCenterX() - width / 2.0) <= 2,
                  c[0] + ": the board fills the surface, centred: " + board);
        }
        check(play("open KelvoB0701", "wait 1", "resize 900x500", "wait 1", "frame wideSolved", "resize 400x800", "wait 1",
                   "frame tallSolved", "expect solved"),
              "a solved board in a wide and in a tall window");
        int tint = resources.color("mode_family_white_color", false);
        for (String name : new String[] {"wideSolved", "tallSolved"}) {
            BufferedImage image = frame(name);
            Rectangle board = BoardLocator.locate(argb(image), image.getWidth(), image.getHeight(), false);
            check(board != null && board.y + board.height <= image.getHeight() && pixelsAbove(image, board.y, tint) > 300,
                  name + ": the overlay's title above the solved board, inside the frame: " + board);
        }
        takePrinted();
    }

    // Check says what it found; a revealed solution is the host's record, not the player's solve,
    // also for a catalogue read anew; a broken record reads as none.
    private void checkAndReveal() throws IOException {
        check(play("open KelvoB1001", "restart", "wait 0.5", "check", "reveal", "wait 3", "check"),
              "check, reveal and check again");
        String printed = takePrinted();
        check(printed.contains("host: message \"No errors so far\"") && printed.contains("host: message \"Puzzle solved\""),
              "check tells the empty board and the solved one apart: " + printed);
        Volume.Puzzle revealed = catalogue.find("KelvoB1001"), solved = catalogue.find("KelvoB0701");
        Catalogue again = new Catalogue(List.of(revealed.volume.puzzles().get(0).file.getParent()), writable,
                                        DesktopHost.FAMILY_NAME);
        check(session.revealed() && again.progress(again.find("KelvoB1001")) == Catalogue.Progress.REVEALED
                  && again.progress(again.find("KelvoB0701")) == Catalogue.Progress.SOLVED,
              "revealed and solved are told apart after a restart of the host");
        check(play("open KelvoB0701", "reveal", "wait 1") && !session.revealed(), "a puzzle the player solved stays theirs");
        Files.write(catalogue.dataDir("KelvoB1001").resolve(Catalogue.RECORD), new byte[] {'r', '=', '\\', 'u', '1', 0});
        check(catalogue.progress(revealed) == Catalogue.Progress.SOLVED, "a broken record counts as none");
        check(play("open KelvoB1001", "restart", "reveal", "wait 2") && catalogue.progress(revealed) == Catalogue.Progress.REVEALED,
              "a broken record is replaced");
        check(play("open KelvoB1001", "restart", "wait 0.5") && !session.revealed()
                  && catalogue.progress(revealed) == Catalogue.Progress.STARTED,
              "a restarted puzzle is the player's again");
        check(catalogue.playTime(solved) > 0, "the solved sample's play time is read from its save");
        takePrinted();
    }

    // Next and Previous go on across volumes, and stop at the catalogue's ends.
    private void neighboursAcrossVolumes() throws IOException {
        Path second = writable.resolve("second");
        Files.createDirectories(second);
        Path samples = catalogue.find("KelvoB0701").file.getParent();
        Files.copy(samples.resolve("KelvoB0701.pzf.xml"), second.resolve("KelvoB0701.pzf.xml"));
        Files.writeString(second.resolve("volume.properties"), "id = Second\npuzzles = KelvoB0701\n");
        Catalogue two = new Catalogue(List.of(samples, second), writable, DesktopHost.FAMILY_NAME);
        Volume first = two.volumes().get(0), next = two.volumes().get(1);
        Volume.Puzzle last = first.at(first.size() - 1), only = next.at(0);
        check(two.neighbour(last, 1) == only && two.neighbour(only, -1) == last, "the volumes' ends meet");
        check(two.neighbour(first.at(0), -1) == null && two.neighbour(only, 1) == null, "the catalogue's ends stop");
        check(two.neighbour(first.at(0), 1) == first.at(1), "within a volume, the next in it");
    }

    // The host's preferences read back as written; missing or broken ones give the defaults.
    private void preferencesReadBack() throws IOException {
        Path folder = writable.resolve("preferences");
        HostPreferences none = HostPreferences.read(folder);
        check(none.lastPuzzle(catalogue) == null && !none.dark(false) && none.window() == null && !none.builtFirstBridge(),
              "no preferences: the defaults");
        Volume.Puzzle puzzle = catalogue.find("KelvoB1501");
        none.setLastPuzzle(puzzle);
        none.setDark(true);
        none.setWindow(new Rectangle(10, 20, 800, 600));
        none.setBuiltFirstBridge();
        none.write();
        HostPreferences back = HostPreferences.read(folder);
        check(back.lastPuzzle(catalogue) == puzzle && back.dark(false) && new Rectangle(10, 20, 800, 600).equals(back.window())
                  && back.builtFirstBridge(),
              "the preferences read back");
        try (Stream<Path> files = Files.list(folder)) {
            check(files.count() == 1, "no temporary file is left beside them");
        }
        String[] broken = {"volume = Gone\npuzzle = KelvoB1501\n", "\\u12", "dark = maybe\nwindow.width = wide\n"};
        for (String text : broken) {
            Files.writeString(folder.resolve(HostPreferences.FILE), text);
            HostPreferences read = HostPreferences.read(folder);
            check(read.lastPuzzle(catalogue) == null && !read.dark(false) && read.window() == null,
                  "broken preferences give the defaults: " + text);
        }
    }

    // A script line the player cannot carry out stops it with its line and reason; a failed
    // expectation says what it found, and is told apart from a script fault.
    private void scriptFaultsNameTheirLine() {
        String[][] cases = {
            {"expect solved", "true", "line 2 (expect solved): expected solved, found unsolved"},
            {"jump", "false", "line 2 (jump): unknown command jump"},
            {"tap island 99", "false", "the puzzle has no island 99"},
            {"wait soon", "false", "seconds is not a number: soon"},
            {"tap 1,2,3", "false", "a target is \"island N\" or \"X,Y\", not 1,2,3"},
            {"up", "false", "no finger is down"},
            {"undo twice", "false", "more than the command takes: twice"},
            {"resize 30x4000", "false", "a size is WxH, 64 to 4096 pixels a side, not 30x4000"},
        };
        for (String[] c : cases) {
            try {
                player.play(Arrays.asList("open KelvoB1501", c[0]));
                check(false, c[0] + " stops the script");
            } catch (HeadlessPlayer.ScriptException e) {
                check(e.getMessage().contains(c[2]) && e.expectation == Boolean.parseBoolean(c[1]),
                      c[0] + ": " + e.getMessage());
            }
        }
        // A finger left down by a stopped script is lifted with it.
        check(!play("open KelvoB1501", "down island 0", "jump") && play("open KelvoB1501", "down island 0", "up"),
              "a stopped script lifts its finger");
        takePrinted();
    }

    // Ids that are not plain names never become paths: a volume naming one is left out of the
    // catalogue with its reason, and nothing is read, written or created outside the writable
    // folder; a puzzle the core refuses is not reported as opened.
    private void hostileIdsStayInsideTheWritableFolder() throws IOException {
        for (String id : new String[] {"", ".", "..", "../x", "/abs", "a/b", "a\\b", "a.b", "x\u0000", "x".repeat(65)}) {
            try {
                catalogue.dataDir(id);
                check(false, "the id \"" + id + "\" is refused");
            } catch (IOException e) {
                check(e.getMessage().contains("is not a plain name"), id + ": " + e.getMessage());
            }
        }
        check(catalogue.dataDir("ab").equals(writable.resolve("Kelvo/puzzles/ab")), "a two-letter id has no group");

        Path outside = Files.createTempDirectory("kelvo-hostile-");
        try {
            Path sample = puzzles.resolve("KelvoB0701.pzf.xml");
            Files.copy(sample, outside.resolve("escaped.pzf.xml"));
            String[][] volumes = {
                {"absolute", "id = Hostile\npuzzles = " + outside.resolve("escaped") + "\n"},
                {"parent", "id = Hostile\npuzzles = KelvoB0701 ../escaped\n"},
                {"volume", "id = " + outside.resolve("volume") + "\npuzzles = KelvoB0701\n"},
                {"refused", "id = Refused\npuzzles = KelvoZ0001\n"},
            };
            List<Path> folders = new ArrayList<>();
            for (String[] volume : volumes) {
                Path folder = Files.createDirectory(outside.resolve(volume[0]));
                Files.writeString(folder.resolve("volume.properties"), volume[1]);
                Files.copy(sample, folder.resolve("KelvoB0701.pzf.xml"));
                Files.copy(sample, folder.resolve("escaped.pzf.xml"));
                folders.add(folder);
            }
            // Well-formed, but no puzzle file the core takes.
            Files.writeString(outside.resolve("refused/KelvoZ0001.pzf.xml"), "<puzzle/>");
            Set<Path> before = tree(outside);
            Catalogue hostile = new Catalogue(folders, writable, DesktopHost.FAMILY_NAME);
            check(hostile.volumes().size() == 1 && hostile.volumes().get(0).id.equals("Refused"),
                  "only the volume with plain ids is offered");
            List<String> problems = hostile.problems();
            check(problems.size() == 3, "three volumes are left out: " + problems);
            for (int i = 0; i < Math.min(3, problems.size()); ++i)
                check(problems.get(i).contains(volumes[i][0] + "/volume.properties: ")
                          && problems.get(i).contains("is not a plain name"),
                      "the reason names the file and the rule: " + problems.get(i));

            Session refusing = new Session(session.game(), hostile, player::defer, player, resources::text);
            refusing.play(hostile.volumes().get(0).at(0));
            String printed = takePrinted();
            check(printed.equals("host: back to the catalogue\nhost: message \"The puzzle KelvoZ0001 could not be opened.\"\n"),
                  "a puzzle the core refused is not reported as opened, and the catalogue comes back: " + printed);
            check(tree(outside).equals(before), "nothing changed outside the writable folder");
        } finally {
            removeTree(outside);
        }
    }

    private static Set<Path> tree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            return paths.collect(Collectors.toSet());
        }
    }

    // The entries the desktop host declares but does not use are the library's too: a missing
    // one would throw UnsatisfiedLinkError.
    private void everyDeclaredEntryIsTheLibrarys() {
        check(play("open KelvoB0701", "wait 0.5"), "the sample opens again");
        check(GenAppUtils.isRuntimeArch64(), "the library is 64-bit");
        GenPuzzleActivity.nativeSetBottomInset(12);
        check(GenPuzzleActivity.nativeGetBottomInset() == 12, "the bottom inset is kept");
        check(!GenPuzzleActivity.nativeIsCleared(), "the solved sample is not cleared");
        check(!GenPuzzleActivity.nativeGetIsAutoFillOn(), "no auto fill");
        check(!GenPuzzleActivity.nativeGetIsAssistantHintDisplayed(), "no assistant hint");
        GenPuzzleActivity.nativeGetNextMoveHintCategory();
        GenPuzzleActivity.nativeShowAssistant(false);
        GenPuzzleActivity.nativeActionsShowed();
        GenPuzzleActivity.nativeFixErrors();
    }

    private void hintsShownAndCounted() throws IOException {
        check(play("open KelvoB1501", "restart", "wait 0.5", "expect hints 0", "hint", "wait 0.2", "frame hint",
                   "expect hints 1", "hint", "expect hints 2"),
              "two hints on the sample, counted");
        String printed = takePrinted();
        check(printed.contains("hint: The "), "the hint's text names an island: " + printed);
        // In the appearance the earlier tests left, light or dark.
        BufferedImage shown = frame("hint");
        int hinted = pixelsAbove(shown, shown.getHeight(), resources.color("kelvo_hint_color", false))
                     + pixelsAbove(shown, shown.getHeight(), resources.color("kelvo_hint_color", true));
        check(hinted > 500, "the hint's islands and band are in the hint colour: " + hinted + " pixels");
        Path dataDir = catalogue.dataDir("KelvoB1501");
        check(HintPanel.progress(resources, dataDir, false).equals(" (2 hints so far)"),
              "the catalogue reads the count: " + HintPanel.progress(resources, dataDir, false));
        check(play("open KelvoB1501", "reveal", "wait 3", "expect solved", "hint", "expect hints 2"),
              "no hint on a solved board");
        check(takePrinted().contains("hint: \n"), "a solved board's hint is empty");
        check(HintPanel.progress(resources, dataDir, true).equals(" (solved with 2 hints)"),
              "solved with the hints: " + HintPanel.progress(resources, dataDir, true));
        check(play("open KelvoB1501", "restart", "wait 0.5", "expect hints 0"), "a restart clears the count");
        check(HintPanel.progress(resources, dataDir, false).isEmpty(), "no hints after the restart");
    }

    // Leaves /tmp as it was.
    private static void removeTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path path : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator)
                Files.delete(path);
        }
    }

    public static void main(String[] args) throws Exception {
        HeadlessPlayerTest test = new HeadlessPlayerTest(args);
        try {
            test.solvedByGestures();
            test.previousAndNextReachTheHost();
            test.darkAndTurned();
            test.wheelAndPinchZoom();
            test.resizedSurfaceFills();
            test.checkAndReveal();
            test.neighboursAcrossVolumes();
            test.preferencesReadBack();
            test.scriptFaultsNameTheirLine();
            test.hostileIdsStayInsideTheWritableFolder();
            test.everyDeclaredEntryIsTheLibrarys();
            test.hintsShownAndCounted();
        } finally {
            removeTree(test.writable);
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
