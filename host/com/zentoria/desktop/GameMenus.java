// The window's commands as a desktop game offers them: each an action with its text, its menu
// shortcut and further keys, arranged in the menu bar (Game, Edit, View, Help) and a slim toolbar
// of those used most. A command that does not apply now (no game open, nothing to undo) is
// disabled, and so are its keys.
package com.zentoria.desktop;

import java.awt.event.ActionEvent;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.util.function.Consumer;
import javax.swing.AbstractAction;
import javax.swing.AbstractButton;
import javax.swing.Action;
import javax.swing.JButton;
import javax.swing.JCheckBoxMenuItem;
import javax.swing.JComponent;
import javax.swing.JMenu;
import javax.swing.JMenuBar;
import javax.swing.JMenuItem;
import javax.swing.JToolBar;
import javax.swing.KeyStroke;

public final class GameMenus {
    // The menus' contents, by command name; null separates groups.
    private static final String[][] MENUS = {
        {"host.menuGame", "host.back", null, "host.check", "host.hint", "host.restart", "host.reveal", null, "host.prev", "host.next",
         null, "host.quit"},
        {"host.menuEdit", "host.undo", "host.redo"},
        {"host.menuView", "host.errors", "host.time", "host.dark", null, "host.zoomIn", "host.zoomOut", "host.fit", null,
         "host.rotate"},
        {"host.menuHelp", "host.howTo", "host.keys", null, "host.about"},
    };
    private static final String[] TOOLBAR = {"host.back", "host.undo", "host.redo", "host.check", "host.hint", "host.prev",
                                              "host.next"};

    private final Resources resources;
    private final JComponent keys;
    private final Map<String, Action> actions = new HashMap<>();

    // `keys` is the component whose window takes the further keys.
    public GameMenus(Resources resources, JComponent keys) {
        this.resources = resources;
        this.keys = keys;
    }

    // A command: the first key stroke is its menu shortcut (null for none), the others work too.
    public void command(String name, Runnable run, KeyStroke... strokes) {
        add(name, new AbstractAction(resources.text(name)) {
            private static final long serialVersionUID = 1L;

            @Override
            public void actionPerformed(ActionEvent event) {
                run.run();
            }
        }, strokes);
    }

    // A setting turned on and off; `run` is given its new state.
    public void toggle(String name, boolean on, Consumer<Boolean> run, KeyStroke... strokes) {
        Action action = new AbstractAction(resources.text(name)) {
            private static final long serialVersionUID = 1L;

            @Override
            public void actionPerformed(ActionEvent event) {
                // A key flips the setting; a menu item has flipped it already.
                if (!(event.getSource() instanceof AbstractButton))
                    putValue(SELECTED_KEY, !Boolean.TRUE.equals(getValue(SELECTED_KEY)));
                run.accept(Boolean.TRUE.equals(getValue(SELECTED_KEY)));
            }
        };
        action.putValue(Action.SELECTED_KEY, on);
        add(name, action, strokes);
    }

    private void add(String name, Action action, KeyStroke... strokes) {
        if (strokes.length > 0 && strokes[0] != null)
            action.putValue(Action.ACCELERATOR_KEY, strokes[0]);
        StringBuilder tip = new StringBuilder(resources.text(name));
        for (int i = 0; i < strokes.length; ++i) {
            if (strokes[i] == null)
                continue;
            tip.append(tip.indexOf("(") < 0 ? " (" : ", ").append(describe(strokes[i]));
            // The shortcut is the menu's; the others reach the window directly.
            if (i > 0) {
                keys.getInputMap(JComponent.WHEN_IN_FOCUSED_WINDOW).put(strokes[i], name);
                keys.getActionMap().put(name, action);
            }
        }
        if (tip.indexOf("(") >= 0)
            tip.append(')');
        action.putValue(Action.SHORT_DESCRIPTION, tip.toString());
        actions.put(name, action);
    }

    public void setEnabled(String name, boolean enabled) {
        Action action = actions.get(name);
        if (action != null)
            action.setEnabled(enabled);
    }

    public void setSelected(String name, boolean selected) {
        Action action = actions.get(name);
        if (action != null)
            action.putValue(Action.SELECTED_KEY, selected);
    }

    public JMenuBar menuBar() {
        JMenuBar bar = new JMenuBar();
        for (String[] entries : MENUS) {
            JMenu menu = new JMenu(resources.text(entries[0]));
            menu.setMnemonic(resources.text(entries[0]).charAt(0));
            Set<Character> taken = new HashSet<>();
            for (int i = 1; i < entries.length; ++i) {
                Action action = entries[i] == null ? null : actions.get(entries[i]);
                if (entries[i] == null) {
                    menu.addSeparator();
                } else if (action != null) {
                    JMenuItem item = action.getValue(Action.SELECTED_KEY) != null ? new JCheckBoxMenuItem(action)
                                                                                  : new JMenuItem(action);
                    item.setMnemonic(mnemonic(item.getText(), taken));
                    menu.add(item);
                }
            }
            bar.add(menu);
        }
        return bar;
    }

    // The first letter of the text that no item above it in its menu has taken.
    private static int mnemonic(String text, Set<Character> taken) {
        for (char c : text.toCharArray())
            if (Character.isLetter(c) && taken.add(Character.toUpperCase(c)))
                return KeyEvent.getExtendedKeyCodeForChar(c);
        return KeyEvent.VK_UNDEFINED;
    }

    public JToolBar toolbar() {
        JToolBar bar = new JToolBar();
        bar.setFloatable(false);
        for (String name : TOOLBAR) {
            JButton button = new JButton(actions.get(name));
            // The board keeps the keyboard.
            button.setFocusable(false);
            bar.add(button);
        }
        return bar;
    }

    private static String describe(KeyStroke stroke) {
        if (stroke.getKeyCode() == KeyEvent.VK_UNDEFINED)
            return String.valueOf(stroke.getKeyChar());
        String modifiers = InputEvent.getModifiersExText(stroke.getModifiers());
        return (modifiers.isEmpty() ? "" : modifiers + "+") + KeyEvent.getKeyText(stroke.getKeyCode());
    }

    public static KeyStroke key(int code) {
        return KeyStroke.getKeyStroke(code, 0);
    }

    public static KeyStroke ctrl(int code) {
        return KeyStroke.getKeyStroke(code, InputEvent.CTRL_DOWN_MASK);
    }

    public static KeyStroke ctrlShift(int code) {
        return KeyStroke.getKeyStroke(code, InputEvent.CTRL_DOWN_MASK | InputEvent.SHIFT_DOWN_MASK);
    }
}
