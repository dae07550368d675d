// The catalogue card of the window: the volumes, the puzzles of the chosen one with how far the
// player got, and Play (also a double click or Enter); above them, why a volume folder was left out.
package com.zentoria.desktop;

import com.zentoria.hostkit.Catalogue;
import com.zentoria.hostkit.Volume;
import java.awt.BorderLayout;
import java.awt.GridLayout;
import java.awt.event.ActionEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.io.IOException;
import java.util.function.Consumer;
import javax.swing.AbstractAction;
import javax.swing.BorderFactory;
import javax.swing.DefaultListModel;
import javax.swing.JButton;
import javax.swing.JComponent;
import javax.swing.JLabel;
import javax.swing.JList;
import javax.swing.JPanel;
import javax.swing.JScrollPane;
import javax.swing.KeyStroke;
import javax.swing.ListSelectionModel;

public final class CataloguePanel extends JPanel {
    private static final long serialVersionUID = 1L;

    private final transient Catalogue catalogue;
    private final transient Resources resources;
    private final JList<Volume> volumes;
    private final DefaultListModel<String> puzzleNames = new DefaultListModel<>();
    private final JList<String> puzzles = new JList<>(puzzleNames);

    public CataloguePanel(Catalogue catalogue, Resources resources, Consumer<Volume.Puzzle> play) {
        super(new BorderLayout(8, 8));
        this.catalogue = catalogue;
        this.resources = resources;
        setBorder(BorderFactory.createEmptyBorder(12, 12, 12, 12));
        JPanel heading = new JPanel(new GridLayout(0, 1));
        heading.add(new JLabel(resources.text("host.catalogue")));
        for (String problem : catalogue.problems())
            heading.add(new JLabel(String.format(resources.text("host.volumeLeftOut"), problem)));
        add(heading, BorderLayout.NORTH);

        volumes = new JList<>(catalogue.volumes().toArray(new Volume[0]));
        volumes.setSelectionMode(ListSelectionModel.SINGLE_SELECTION);
        volumes.addListSelectionListener(event -> refresh());
        puzzles.setSelectionMode(ListSelectionModel.SINGLE_SELECTION);
        JPanel lists = new JPanel(new BorderLayout(8, 8));
        lists.add(new JScrollPane(volumes), BorderLayout.WEST);
        lists.add(new JScrollPane(puzzles), BorderLayout.CENTER);
        add(lists, BorderLayout.CENTER);

        Runnable playChosen = () -> {
            Volume volume = volumes.getSelectedValue();
            int index = puzzles.getSelectedIndex();
            if (volume != null && index >= 0)
                play.accept(volume.at(index));
        };
        JButton playButton = new JButton(resources.text("host.play"));
        playButton.addActionListener(event -> playChosen.run());
        add(playButton, BorderLayout.SOUTH);
        puzzles.addMouseListener(new MouseAdapter() {
            @Override
            public void mouseClicked(MouseEvent event) {
                if (event.getClickCount() == 2)
                    playChosen.run();
            }
        });
        puzzles.getInputMap(JComponent.WHEN_FOCUSED).put(KeyStroke.getKeyStroke(KeyEvent.VK_ENTER, 0), "play");
        puzzles.getActionMap().put("play", new AbstractAction() {
            private static final long serialVersionUID = 1L;

            @Override
            public void actionPerformed(ActionEvent event) {
                playChosen.run();
            }
        });
        volumes.setSelectedIndex(0);
    }

    // Shows the volume of the puzzle (or keeps the chosen one) with the progress read anew.
    public void refresh(Volume.Puzzle last) {
        // Choosing another volume refreshes the list through the selection listener.
        if (last == null || volumes.getSelectedValue() == last.volume)
            refresh();
        else
            volumes.setSelectedValue(last.volume, true);
        if (last != null)
            puzzles.setSelectedIndex(last.index);
        puzzles.requestFocusInWindow();
    }

    // "Harbour, 7 x 7 (KelvoB0701)"; the id alone for a file that cannot be read.
    private static String describe(Volume.Puzzle puzzle) {
        try {
            PuzzleLayout layout = PuzzleLayout.read(puzzle.file);
            String name = layout.name.isEmpty() ? "" : layout.name + ", ";
            return name + layout.columns + " x " + layout.rows + " (" + puzzle.id + ")";
        } catch (IOException e) {
            return puzzle.id;
        }
    }

    private void refresh() {
        Volume volume = volumes.getSelectedValue();
        int selected = Math.max(0, puzzles.getSelectedIndex());
        puzzleNames.clear();
        if (volume == null)
            return;
        for (Volume.Puzzle puzzle : volume.puzzles()) {
            Catalogue.Progress progress = catalogue.progress(puzzle);
            String mark = progress == Catalogue.Progress.SOLVED ? "  \u2713" : progress == Catalogue.Progress.STARTED ? "  \u2026" : "";
            puzzleNames.addElement((puzzle.index + 1) + ". " + describe(puzzle) + mark + hints(puzzle, progress));
        }
        puzzles.setSelectedIndex(Math.min(selected, volume.size() - 1));
    }

    // The hints the puzzle has used, as its entry shows them; none for a puzzle without a data directory.
    private String hints(Volume.Puzzle puzzle, Catalogue.Progress progress) {
        if (progress == Catalogue.Progress.NEW)
            return "";
        try {
            return HintPanel.progress(resources, catalogue.dataDir(puzzle.id), progress == Catalogue.Progress.SOLVED);
        } catch (IOException e) {
            return "";
        }
    }
}
