// The desktop host's window: the catalogue card, and the game card with its toolbars, the engine's
// frames and a status line. Swing events become tasks of the engine loop, which alone calls the
// library; the session's news come back from the engine thread and are shown on Swing's.
package com.zentoria.desktop;

import java.awt.BorderLayout;
import java.awt.CardLayout;
import java.awt.Color;
import java.awt.GridBagLayout;
import java.awt.Point;
import java.awt.event.ActionEvent;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.MouseWheelEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.util.function.Consumer;
import javax.swing.AbstractAction;
import javax.swing.AbstractButton;
import javax.swing.BorderFactory;
import javax.swing.JButton;
import javax.swing.JComponent;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JOptionPane;
import javax.swing.JPanel;
import javax.swing.JToggleButton;
import javax.swing.JToolBar;
import javax.swing.KeyStroke;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

public final class GameWindow implements Session.View {
    private static final String CATALOGUE = "catalogue";
    private static final String GAME = "game";

    private final EngineLoop loop;
    private final Resources resources;
    private final JFrame frame;
    private final CardLayout cards = new CardLayout();
    private final JPanel content = new JPanel(cards);
    private final CataloguePanel catalogueCard;
    private final FramePanel picture;
    private final JLabel status = new JLabel(" ");
    private final HintPanel hintPanel;
    // Two rows, so that the toolbars are no wider than a phone's picture: the game's commands, then
    // the volume and the device.
    private final JToolBar commandRow = new JToolBar();
    private final JToolBar deviceRow = new JToolBar();
    private JButton undoButton;
    private JButton redoButton;
    private JButton prevButton;
    private JButton nextButton;
    private JToggleButton errorsButton;
    private JToggleButton timeButton;
    private volatile Session session;
    private boolean playing;
    private Volume.Puzzle open;

    public GameWindow(EngineLoop loop, Catalogue catalogue, Device device, Resources resources) {
        this.loop = loop;
        this.resources = resources;
        frame = new JFrame(resources.text("host.title"));
        frame.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);
        frame.setResizable(false);
        picture = new FramePanel(device.width(), device.height());
        hintPanel = new HintPanel(resources);

        catalogueCard = new CataloguePanel(catalogue, resources, puzzle -> engine(s -> s.play(puzzle)));
        content.add(catalogueCard, CATALOGUE);
        JPanel game = new JPanel(new BorderLayout());
        buildToolbar(device.dark());
        JPanel toolbars = new JPanel(new BorderLayout());
        toolbars.add(commandRow, BorderLayout.NORTH);
        toolbars.add(deviceRow, BorderLayout.SOUTH);
        game.add(toolbars, BorderLayout.NORTH);
        // The picture keeps its size, centred when the window is wider.
        JPanel centre = new JPanel(new GridBagLayout());
        centre.setBackground(Color.BLACK);
        centre.add(picture);
        game.add(centre, BorderLayout.CENTER);
        game.add(hintPanel, BorderLayout.EAST);
        status.setBorder(BorderFactory.createEmptyBorder(4, 8, 4, 8));
        game.add(status, BorderLayout.SOUTH);
        content.add(game, GAME);
        frame.setContentPane(content);
        listenToMouse(new MouseFingers(new PostedFingers(), device.density()));
        // The play time ticks while nothing else changes.
        new Timer(500, event -> {
            if (playing)
                loop.executeQuietly(() -> {
                    if (session != null)
                        session.refresh();
                });
        }).start();
        // Quits from either card, as closing the window does.
        content.getInputMap(JComponent.WHEN_IN_FOCUSED_WINDOW).put(ctrl(KeyEvent.VK_Q), "quit");
        content.getActionMap().put("quit", new AbstractAction() {
            private static final long serialVersionUID = 1L;

            @Override
            public void actionPerformed(ActionEvent event) {
                close();
            }
        });
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent event) {
                close();
            }
        });
    }

    // On the engine thread, once the game runs: the session to command, and the errors and time toggles as the core has them.
    public void ready(Session running) {
        session = running;
        Game game = running.game();
        boolean errors = game.setting(Game.SHOW_ERRORS), time = game.setting(Game.SHOW_TIME);
        SwingUtilities.invokeLater(() -> {
            errorsButton.setSelected(errors);
            timeButton.setSelected(time);
        });
    }

    public void show() {
        frame.pack();
        frame.setLocationByPlatform(true);
        frame.setVisible(true);
    }

    // The engine thread's frames.
    public void frame(int[] argb, int width, int height) {
        picture.show(argb, width, height);
    }

    // Whatever the player does next takes the hint's text away, as the core takes its display.
    private void engine(Consumer<Session> command) {
        hintPanel.clearHint();
        loop.execute(() -> {
            if (session != null)
                command.accept(session);
        });
    }

    // Touches go to the engine thread in the order they happened.
    private final class PostedFingers implements Fingers {
        @Override
        public void begin(int id, float x, float y) {
            engine(s -> s.game().begin(id, x, y));
        }

        @Override
        public void move(int[] ids, float[] xs, float[] ys) {
            engine(s -> s.game().move(ids, xs, ys));
        }

        @Override
        public void end(int id, float x, float y) {
            engine(s -> s.game().end(id, x, y));
        }
    }

    private void listenToMouse(MouseFingers fingers) {
        MouseAdapter mouse = new MouseAdapter() {
            @Override
            public void mousePressed(MouseEvent event) {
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
                fingers.drag(event.getX(), event.getY());
            }

            @Override
            public void mouseReleased(MouseEvent event) {
                fingers.release(event.getX(), event.getY());
            }

            @Override
            public void mouseWheelMoved(MouseWheelEvent event) {
                fingers.wheel(event.getX(), event.getY(), event.getWheelRotation());
            }
        };
        picture.addMouseListener(mouse);
        picture.addMouseMotionListener(mouse);
        picture.addMouseWheelListener(mouse);
    }

    // A toolbar button and its keys for one command; a toggle passes its new state.
    private AbstractButton command(JToolBar bar, AbstractButton button, String key, Consumer<Boolean> run,
                                   KeyStroke... keys) {
        button.setText(resources.text(key));
        button.setFocusable(false);
        button.addActionListener(event -> run.accept(button.isSelected()));
        StringBuilder tip = new StringBuilder(resources.text(key));
        for (KeyStroke stroke : keys) {
            content.getInputMap(JComponent.WHEN_IN_FOCUSED_WINDOW).put(stroke, key);
            tip.append(tip.indexOf("(") < 0 ? " (" : ", ").append(describe(stroke));
        }
        if (keys.length > 0)
            tip.append(')');
        button.setToolTipText(tip.toString());
        content.getActionMap().put(key, new AbstractAction() {
            private static final long serialVersionUID = 1L;

            @Override
            public void actionPerformed(ActionEvent event) {
                if (playing && button.isEnabled())
                    button.doClick(0);
            }
        });
        bar.add(button);
        return button;
    }

    private static String describe(KeyStroke stroke) {
        String modifiers = InputEvent.getModifiersExText(stroke.getModifiers());
        return (modifiers.isEmpty() ? "" : modifiers + "+") + KeyEvent.getKeyText(stroke.getKeyCode());
    }

    private static KeyStroke key(int code) {
        return KeyStroke.getKeyStroke(code, 0);
    }

    private static KeyStroke ctrl(int code) {
        return KeyStroke.getKeyStroke(code, InputEvent.CTRL_DOWN_MASK);
    }

    private boolean confirm(String key) {
        return JOptionPane.showConfirmDialog(frame, resources.text(key), resources.text("host.title"),
                                             JOptionPane.OK_CANCEL_OPTION) == JOptionPane.OK_OPTION;
    }

    private void buildToolbar(boolean dark) {
        commandRow.setFloatable(false);
        deviceRow.setFloatable(false);
        command(commandRow, new JButton(), "host.back", on -> engine(Session::leave), key(KeyEvent.VK_ESCAPE));
        undoButton = (JButton) command(commandRow, new JButton(), "host.undo", on -> engine(s -> s.game().undo()),
                                       key(KeyEvent.VK_U), ctrl(KeyEvent.VK_Z));
        redoButton = (JButton) command(commandRow, new JButton(), "host.redo", on -> engine(s -> s.game().redo()),
                                       key(KeyEvent.VK_Y), ctrl(KeyEvent.VK_Y),
                                       KeyStroke.getKeyStroke(KeyEvent.VK_Z, InputEvent.CTRL_DOWN_MASK | InputEvent.SHIFT_DOWN_MASK));
        command(commandRow, new JButton(), "host.check", on -> engine(s -> s.game().check()), key(KeyEvent.VK_C));
        command(commandRow, new JButton(), "host.hint", on -> engine(s -> {
            String text = s.game().hint();
            boolean solved = s.game().status().solved;
            s.refresh();
            SwingUtilities.invokeLater(() -> hintPanel.showHint(text, solved));
        }), key(KeyEvent.VK_H));
        command(commandRow, new JButton(), "host.restart", on -> {
            if (confirm("host.confirmRestart"))
                engine(s -> s.game().restart());
        }, ctrl(KeyEvent.VK_R));
        command(commandRow, new JButton(), "host.reveal", on -> {
            if (confirm("host.confirmReveal"))
                engine(s -> s.game().reveal());
        }, ctrl(KeyEvent.VK_S));
        prevButton = (JButton) command(deviceRow, new JButton(), "host.prev", on -> engine(s -> s.playNeighbour(-1)),
                                       key(KeyEvent.VK_PAGE_UP));
        nextButton = (JButton) command(deviceRow, new JButton(), "host.next", on -> engine(s -> s.playNeighbour(1)),
                                       key(KeyEvent.VK_PAGE_DOWN));
        errorsButton = (JToggleButton) command(deviceRow, new JToggleButton(), "host.errors",
                                               on -> engine(s -> s.setSetting(Game.SHOW_ERRORS, on)), key(KeyEvent.VK_E));
        timeButton = (JToggleButton) command(deviceRow, new JToggleButton(), "host.time",
                                             on -> engine(s -> s.setSetting(Game.SHOW_TIME, on)), key(KeyEvent.VK_T));
        JToggleButton darkButton = (JToggleButton) command(deviceRow, new JToggleButton(), "host.dark",
                                                           on -> engine(s -> s.setDark(on)), key(KeyEvent.VK_D));
        darkButton.setSelected(dark);
        command(deviceRow, new JButton(), "host.rotate", on -> engine(Session::rotate), key(KeyEvent.VK_O));
        undoButton.setEnabled(false);
        redoButton.setEnabled(false);
    }

    private void close() {
        frame.setVisible(false);
        try {
            loop.stop(() -> {
                if (session != null)
                    session.game().hide();
            });
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        frame.dispose();
        System.exit(0);
    }

    private static String clock(long seconds) {
        return String.format("%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    }

    @Override
    public void opened(Volume.Puzzle puzzle) {
        SwingUtilities.invokeLater(() -> {
            open = puzzle;
            playing = true;
            prevButton.setEnabled(puzzle.index > 0);
            nextButton.setEnabled(puzzle.index < puzzle.volume.size() - 1);
            frame.setTitle(resources.text("host.title") + " \u2014 " + puzzle.volume.title + " " + (puzzle.index + 1)
                           + "/" + puzzle.volume.size() + " \u2014 " + puzzle.id);
            cards.show(content, GAME);
            frame.pack();
            picture.requestFocusInWindow();
            // Where the picture is on the screen, for whoever drives the window from outside.
            if (picture.isShowing()) {
                Point at = picture.getLocationOnScreen();
                System.out.println("window: " + puzzle.id + " at " + at.x + "," + at.y);
            }
        });
    }

    @Override
    public void statusChanged(Game.Status now) {
        SwingUtilities.invokeLater(() -> {
            undoButton.setEnabled(now.hasUndo);
            redoButton.setEnabled(now.hasRedo);
            String time = clock(now.playTime);
            status.setText((now.solved ? resources.text("host.solved") + "   " + time
                                       : time + "   " + resources.text("host.errors") + " " + Math.max(0, now.errors))
                           + hintPanel.status(now.hintsUsed));
        });
    }

    @Override
    public void message(String text) {
        SwingUtilities.invokeLater(() -> picture.showMessage(text));
    }

    @Override
    public void exited() {
        SwingUtilities.invokeLater(() -> {
            playing = false;
            hintPanel.clearHint();
            frame.setTitle(resources.text("host.title"));
            cards.show(content, CATALOGUE);
            catalogueCard.refresh(open);
            frame.pack();
        });
    }
}
