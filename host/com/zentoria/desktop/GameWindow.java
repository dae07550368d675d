// The desktop host's window: the catalogue card, and the game card with a slim toolbar, the
// engine's picture filling the rest of the window and a status line; the commands in menus with
// the desktop's shortcuts. The picture is the surface: every resize of the window reaches the
// engine as a new surface size. Swing events become tasks of the engine loop, which alone calls
// the library; the session's news come back from the engine thread and are shown on Swing's.
package com.zentoria.desktop;

import com.zentoria.hostkit.Catalogue;
import com.zentoria.hostkit.Device;
import com.zentoria.hostkit.EngineLoop;
import com.zentoria.hostkit.Fingers;
import com.zentoria.hostkit.Game;
import com.zentoria.hostkit.Session;
import com.zentoria.hostkit.Volume;
import java.awt.BorderLayout;
import java.awt.CardLayout;
import java.awt.Dimension;
import java.awt.GraphicsEnvironment;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.MouseWheelEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.io.IOException;
import java.util.function.Consumer;
import javax.swing.BorderFactory;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JOptionPane;
import javax.swing.JPanel;
import javax.swing.KeyStroke;
import javax.swing.SwingConstants;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

public final class GameWindow implements Session.View {
    private static final String CATALOGUE = "catalogue";
    private static final String GAME = "game";
    // The smallest picture that still shows a usable board, in pixels.
    private static final Dimension SMALLEST = new Dimension(320, 320);
    // Wheel steps out that bring any zoom back to the whole board.
    private static final int FIT_STEPS = 8;
    // Commands that need an open game.
    private static final String[] PLAYING = {"host.back", "host.check", "host.hint", "host.restart", "host.reveal",
                                             "host.errors", "host.time", "host.zoomIn", "host.zoomOut", "host.fit",
                                             "host.rotate"};

    private final EngineLoop loop;
    private final Resources resources;
    private final HostPreferences preferences;
    private final JFrame frame;
    private final CardLayout cards = new CardLayout();
    private final JPanel content = new JPanel(cards);
    private final CataloguePanel catalogueCard;
    private final FramePanel picture;
    // The device's surface when the window opened, for a window of that exact size.
    private final Dimension asked;
    private final JLabel status = new JLabel(" ");
    // The explained hint's text, beside the picture.
    private final HintPanel hintPanel;
    // The first-start hint, on the status line's row so that showing it leaves the surface's size.
    private final JLabel hint = new JLabel(" ", SwingConstants.RIGHT);
    private final GameMenus menus;
    private final PostedFingers posted = new PostedFingers();
    private final MouseFingers fingers;
    private volatile Session session;
    private boolean playing;
    private Volume.Puzzle open;

    public GameWindow(EngineLoop loop, Catalogue catalogue, Device device, Resources resources,
                      HostPreferences preferences) {
        this.loop = loop;
        this.resources = resources;
        this.preferences = preferences;
        frame = new JFrame(resources.text("host.title"));
        frame.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);
        picture = new FramePanel(device.width(), device.height());
        hintPanel = new HintPanel(resources);
        asked = new Dimension(device.width(), device.height());
        fingers = new MouseFingers(posted, device.density());

        catalogueCard = new CataloguePanel(catalogue, resources, puzzle -> engine(s -> s.play(puzzle)));
        content.add(catalogueCard, CATALOGUE);
        menus = new GameMenus(resources, content);
        buildCommands(device.dark());
        JPanel game = new JPanel(new BorderLayout());
        game.add(menus.toolbar(), BorderLayout.NORTH);
        game.add(picture, BorderLayout.CENTER);
        game.add(hintPanel, BorderLayout.EAST);
        JPanel line = new JPanel(new BorderLayout(16, 0));
        line.setBorder(BorderFactory.createEmptyBorder(4, 8, 4, 8));
        line.add(status, BorderLayout.WEST);
        line.add(hint, BorderLayout.CENTER);
        game.add(line, BorderLayout.SOUTH);
        content.add(game, GAME);
        frame.setJMenuBar(menus.menuBar());
        frame.setContentPane(content);
        setPlaying(false);
        listenToMouse();
        // The surface follows the picture's size, whichever card shows.
        picture.addComponentListener(new ComponentAdapter() {
            @Override
            public void componentResized(ComponentEvent event) {
                surfaceResized();
            }
        });
        // The play time ticks while nothing else changes.
        new Timer(500, event -> {
            if (playing)
                loop.executeQuietly(() -> {
                    if (session != null)
                        session.refresh();
                });
        }).start();
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent event) {
                close();
            }
        });
        // A process told to end (a logout, a kill) says goodbye as a closed window does: the
        // player's progress is written, and no library code still runs while the process exits.
        Runtime.getRuntime().addShutdownHook(new Thread(this::farewell, "farewell"));
    }

    // On the engine thread, once the game runs: the session to command, the errors and time
    // settings as the core has them, and the surface at the picture's size.
    public void ready(Session running) {
        session = running;
        Game game = running.game();
        boolean errors = game.setting(Game.SHOW_ERRORS), time = game.setting(Game.SHOW_TIME);
        SwingUtilities.invokeLater(() -> {
            menus.setSelected("host.errors", errors);
            menus.setSelected("host.time", time);
            surfaceResized();
        });
    }

    // Opens the window: at the bounds it had last when they are on a screen; at the device's exact
    // surface size when one was asked for; else as large as the screen's usable area.
    public void show(boolean exactSurface) {
        picture.setPreferredSize(SMALLEST);
        frame.pack();
        Dimension extra = new Dimension(frame.getWidth() - picture.getWidth(), frame.getHeight() - picture.getHeight());
        frame.setMinimumSize(new Dimension(SMALLEST.width + extra.width, SMALLEST.height + extra.height));
        Rectangle usable = GraphicsEnvironment.getLocalGraphicsEnvironment().getMaximumWindowBounds();
        Rectangle last = preferences.window();
        if (exactSurface) {
            frame.setSize(asked.width + extra.width, asked.height + extra.height);
            frame.setLocation(last != null && usable.contains(last.getLocation()) ? last.getLocation() : usable.getLocation());
        } else if (last != null && usable.intersects(last)) {
            frame.setBounds(last.intersection(usable));
        } else {
            frame.setBounds(usable);
        }
        frame.validate();
        frame.setVisible(true);
    }

    // The picture's size, which the surface takes.
    public Dimension surfaceSize() {
        return picture.getSize();
    }

    // The engine thread's frames.
    public void frame(Game drawn, int width, int height) {
        picture.show(drawn, width, height);
    }

    // Whatever the player does next takes the hint's text away, as the core takes its display.
    private void engine(Consumer<Session> command) {
        hintPanel.clearHint();
        loop.execute(() -> {
            if (session != null)
                command.accept(session);
        });
    }

    private void surfaceResized() {
        int width = picture.getWidth(), height = picture.getHeight();
        if (width <= 0 || height <= 0)
            return;
        engine(s -> s.resize(width, height));
        tellSurface();
    }

    // Where the picture is on the screen and its size, for whoever drives the window from outside.
    private void tellSurface() {
        if (picture.isShowing()) {
            Point at = picture.getLocationOnScreen();
            System.out.println("surface: " + picture.getWidth() + "x" + picture.getHeight() + " at " + at.x + "," + at.y);
        }
    }

    // Touches go to the engine thread in the order they happened, each at the time of the mouse
    // event that made it.
    private final class PostedFingers implements Fingers {
        // The time stamp of the event being handled, in milliseconds since the epoch.
        private long when;

        void at(long millis) {
            when = millis;
        }

        @Override
        public void begin(int id, float x, float y) {
            touch(s -> s.game().begin(id, x, y));
        }

        @Override
        public void move(int[] ids, float[] xs, float[] ys) {
            touch(s -> s.game().move(ids, xs, ys));
        }

        @Override
        public void end(int id, float x, float y) {
            touch(s -> s.game().end(id, x, y));
        }

        private void touch(Consumer<Session> command) {
            loop.executeAt(when, () -> {
                if (session != null)
                    command.accept(session);
            });
        }
    }

    private void listenToMouse() {
        MouseAdapter mouse = new MouseAdapter() {
            @Override
            public void mousePressed(MouseEvent event) {
                posted.at(event.getWhen());
                picture.requestFocusInWindow();
                boolean left = SwingUtilities.isLeftMouseButton(event);
                MouseFingers.Mode mode = event.isShiftDown() ? MouseFingers.Mode.PAN
                    : SwingUtilities.isRightMouseButton(event) || (left && event.isControlDown()) ? MouseFingers.Mode.PINCH
                    : left ? MouseFingers.Mode.FINGER : null;
                if (mode != null && !fingers.isDown())
                    fingers.press(event.getX(), event.getY(), mode);
            }

            @Override
            public void mouseDragged(MouseEvent event) {
                posted.at(event.getWhen());
                fingers.drag(event.getX(), event.getY());
            }

            @Override
            public void mouseReleased(MouseEvent event) {
                posted.at(event.getWhen());
                fingers.release(event.getX(), event.getY());
            }

            @Override
            public void mouseWheelMoved(MouseWheelEvent event) {
                posted.at(event.getWhen());
                fingers.wheel(event.getX(), event.getY(), event.getWheelRotation());
            }
        };
        picture.addMouseListener(mouse);
        picture.addMouseMotionListener(mouse);
        picture.addMouseWheelListener(mouse);
    }

    // Wheel steps about the picture's centre, as the zoom commands make them (negative zooms in).
    private void zoom(int steps, int times) {
        posted.at(System.currentTimeMillis());
        for (int i = 0; i < times; ++i)
            fingers.wheel(picture.getWidth() / 2f, picture.getHeight() / 2f, steps);
    }

    private void buildCommands(boolean dark) {
        menus.command("host.back", () -> engine(Session::leave), GameMenus.key(KeyEvent.VK_ESCAPE));
        menus.command("host.check", () -> engine(Session::check), GameMenus.key(KeyEvent.VK_C));
        menus.command("host.hint", () -> engine(s -> {
            String text = s.game().hint();
            boolean solved = s.game().status().solved;
            s.refresh();
            SwingUtilities.invokeLater(() -> hintPanel.showHint(text, solved));
        }), GameMenus.key(KeyEvent.VK_H));
        menus.command("host.restart", () -> {
            if (confirm("host.confirmRestart"))
                engine(Session::restart);
        }, GameMenus.ctrl(KeyEvent.VK_R));
        // No key: a key pressed out of habit must not give the solution away.
        menus.command("host.reveal", () -> {
            if (confirm("host.confirmReveal"))
                engine(Session::reveal);
        });
        menus.command("host.prev", () -> engine(s -> s.playNeighbour(-1)), GameMenus.key(KeyEvent.VK_PAGE_UP));
        menus.command("host.next", () -> engine(s -> s.playNeighbour(1)), GameMenus.key(KeyEvent.VK_PAGE_DOWN));
        menus.command("host.quit", this::close, GameMenus.ctrl(KeyEvent.VK_Q));
        menus.command("host.undo", () -> engine(s -> s.game().undo()), GameMenus.ctrl(KeyEvent.VK_Z),
                      GameMenus.key(KeyEvent.VK_U));
        menus.command("host.redo", () -> engine(s -> s.game().redo()), GameMenus.ctrlShift(KeyEvent.VK_Z),
                      GameMenus.ctrl(KeyEvent.VK_Y), GameMenus.key(KeyEvent.VK_Y));
        menus.toggle("host.errors", false, on -> engine(s -> s.setSetting(Game.SHOW_ERRORS, on)),
                     GameMenus.key(KeyEvent.VK_E));
        menus.toggle("host.time", true, on -> engine(s -> s.setSetting(Game.SHOW_TIME, on)), GameMenus.key(KeyEvent.VK_T));
        menus.toggle("host.dark", dark, on -> {
            engine(s -> s.setDark(on));
            preferences.setDark(on);
            remember();
        }, GameMenus.key(KeyEvent.VK_D));
        menus.command("host.zoomIn", () -> zoom(-1, 1), GameMenus.ctrl(KeyEvent.VK_EQUALS), GameMenus.ctrl(KeyEvent.VK_PLUS),
                      GameMenus.ctrlShift(KeyEvent.VK_EQUALS), GameMenus.ctrl(KeyEvent.VK_ADD));
        menus.command("host.zoomOut", () -> zoom(1, 1), GameMenus.ctrl(KeyEvent.VK_MINUS),
                      GameMenus.ctrl(KeyEvent.VK_SUBTRACT));
        menus.command("host.fit", () -> zoom(1, FIT_STEPS), GameMenus.ctrl(KeyEvent.VK_0), GameMenus.ctrl(KeyEvent.VK_NUMPAD0));
        menus.command("host.rotate", () -> engine(s -> {
            s.rotate();
            Device device = s.game().device();
            int width = device.width(), height = device.height();
            SwingUtilities.invokeLater(() -> fitPicture(width, height));
        }), GameMenus.key(KeyEvent.VK_O));
        HelpDialogs help = new HelpDialogs(frame, resources);
        menus.command("host.howTo", () -> dialog(help::howToPlay), GameMenus.key(KeyEvent.VK_F1));
        menus.command("host.keys", () -> dialog(help::keysAndMouse),
                      KeyStroke.getKeyStroke(KeyEvent.VK_SLASH, InputEvent.SHIFT_DOWN_MASK),
                      KeyStroke.getKeyStroke('?'));
        menus.command("host.about", () -> dialog(help::about));
    }

    // A turned device: the window takes the turned surface as far as the screen lets it; a
    // surface the screen cuts short reaches the core as a resize, upright in the window.
    private void fitPicture(int width, int height) {
        Dimension now = picture.getSize();
        Rectangle usable = GraphicsEnvironment.getLocalGraphicsEnvironment().getMaximumWindowBounds();
        Rectangle turned = new Rectangle(frame.getX(), frame.getY(), frame.getWidth() + width - now.width,
                                         frame.getHeight() + height - now.height);
        // A window beyond the screen's bottom would hide the status line: it moves up, then shrinks.
        turned.y = Math.max(usable.y, Math.min(turned.y, usable.y + usable.height - turned.height));
        turned.x = Math.max(usable.x, Math.min(turned.x, usable.x + usable.width - turned.width));
        frame.setBounds(turned.intersection(usable));
        frame.validate();
    }

    // Shows a dialog; the board (or the catalogue) has the keyboard again after it.
    private void dialog(Runnable shown) {
        shown.run();
        // The window asks for the keyboard itself: where no window manager gives it back, it
        // would stay with the closed dialog.
        SwingUtilities.invokeLater(() -> {
            frame.toFront();
            if (playing)
                picture.requestFocus();
            else
                catalogueCard.takeFocus();
        });
    }

    private boolean confirm(String key) {
        boolean[] ok = new boolean[1];
        dialog(() -> ok[0] = JOptionPane.showConfirmDialog(frame, resources.text(key), resources.text("host.title"),
                                                           JOptionPane.OK_CANCEL_OPTION) == JOptionPane.OK_OPTION);
        return ok[0];
    }

    private void setPlaying(boolean now) {
        playing = now;
        for (String name : PLAYING)
            menus.setEnabled(name, now);
        if (!now)
            for (String name : new String[] {"host.undo", "host.redo", "host.prev", "host.next"})
                menus.setEnabled(name, false);
    }

    // Writes the preferences; a failure is told, and the game goes on.
    private void remember() {
        try {
            preferences.write();
        } catch (IOException e) {
            System.err.println("preferences: " + e.getMessage());
        }
    }

    private void close() {
        preferences.setWindow(frame.getBounds());
        remember();
        frame.setVisible(false);
        farewell();
        frame.dispose();
        System.exit(0);
    }

    // The game hidden on the engine thread, which then ends; once only, whichever asks first.
    private void farewell() {
        try {
            loop.stop(() -> {
                if (session != null)
                    session.game().hide();
            });
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    // A play time as "h:mm:ss".
    static String clock(long seconds) {
        return String.format("%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    }

    @Override
    public void opened(Volume.Puzzle puzzle) {
        Catalogue catalogue = session.catalogue();
        boolean hasPrev = catalogue.neighbour(puzzle, -1) != null, hasNext = catalogue.neighbour(puzzle, 1) != null;
        SwingUtilities.invokeLater(() -> {
            open = puzzle;
            setPlaying(true);
            menus.setEnabled("host.prev", hasPrev);
            menus.setEnabled("host.next", hasNext);
            hint.setText(preferences.builtFirstBridge() ? " " : resources.text("host.firstHint"));
            frame.setTitle(resources.text("host.title") + " \u2014 " + puzzle.volume.title + " " + (puzzle.index + 1)
                           + "/" + puzzle.volume.size() + " \u2014 " + puzzle.id);
            cards.show(content, GAME);
            picture.requestFocusInWindow();
            preferences.setLastPuzzle(puzzle);
            remember();
            tellSurface();
            if (picture.isShowing()) {
                Point at = picture.getLocationOnScreen();
                System.out.println("window: " + puzzle.id + " at " + at.x + "," + at.y);
            }
        });
    }

    @Override
    public void statusChanged(Game.Status now) {
        boolean revealed = now.solved && session.revealed();
        SwingUtilities.invokeLater(() -> {
            menus.setEnabled("host.undo", now.hasUndo);
            menus.setEnabled("host.redo", now.hasRedo);
            if (now.hasUndo && !preferences.builtFirstBridge()) {
                preferences.setBuiltFirstBridge();
                remember();
                hint.setText(" ");
            }
            String time = clock(now.playTime);
            status.setText((revealed ? resources.text("host.revealed")
                            : now.solved ? resources.text("host.solved") + "   " + time
                            : time + "   " + resources.text("host.errorsCount") + " " + Math.max(0, now.errors))
                           + hintPanel.status(now.hintsUsed));
        });
    }

    @Override
    public void message(String text) {
        // Over the game's picture; on the catalogue card, which has no picture, in a dialog.
        SwingUtilities.invokeLater(() -> {
            if (playing)
                picture.showMessage(text);
            else
                JOptionPane.showMessageDialog(frame, text, resources.text("host.title"), JOptionPane.WARNING_MESSAGE);
        });
    }

    @Override
    public void exited() {
        SwingUtilities.invokeLater(() -> {
            setPlaying(false);
            hint.setText(" ");
            hintPanel.clearHint();
            frame.setTitle(resources.text("host.title"));
            cards.show(content, CATALOGUE);
            catalogueCard.refresh(open);
        });
    }
}
