// The catalogue card of the window: the volumes, and the puzzles of the chosen one as a table of
// name, size, difficulty and how far the player got; Play, a double click or Enter opens one;
// above them, why a volume folder was left out. The card takes the window's size and never asks
// for another.
package com.zentoria.desktop;

import com.zentoria.hostkit.Catalogue;
import com.zentoria.hostkit.Volume;
import java.awt.BorderLayout;
import java.awt.Dimension;
import java.awt.GridLayout;
import java.awt.event.ActionEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.util.function.Consumer;
import javax.swing.AbstractAction;
import javax.swing.BorderFactory;
import javax.swing.JButton;
import javax.swing.JComponent;
import javax.swing.JLabel;
import javax.swing.JList;
import javax.swing.JPanel;
import javax.swing.JScrollPane;
import javax.swing.JSplitPane;
import javax.swing.JTable;
import javax.swing.KeyStroke;
import javax.swing.ListSelectionModel;

public final class CataloguePanel extends JPanel {
    private static final long serialVersionUID = 1L;

    private final JList<Volume> volumes;
    private final transient CatalogueTableModel model;
    private final JTable puzzles;

    public CataloguePanel(Catalogue catalogue, Resources resources, Consumer<Volume.Puzzle> play) {
        super(new BorderLayout(8, 8));
        setBorder(BorderFactory.createEmptyBorder(12, 12, 12, 12));
        JPanel heading = new JPanel(new GridLayout(0, 1));
        heading.add(new JLabel(resources.text("host.catalogue")));
        for (String problem : catalogue.problems())
            heading.add(new JLabel(String.format(resources.text("host.volumeLeftOut"), problem)));
        add(heading, BorderLayout.NORTH);

        volumes = new JList<>(catalogue.volumes().toArray(new Volume[0]));
        volumes.setSelectionMode(ListSelectionModel.SINGLE_SELECTION);
        model = new CatalogueTableModel(catalogue, resources);
        puzzles = new JTable(model) {
            private static final long serialVersionUID = 1L;

            // In a narrow window the columns keep their widths, with a scroll bar, instead of being cut.
            @Override
            public boolean getScrollableTracksViewportWidth() {
                return getParent() == null || getPreferredSize().width <= getParent().getWidth();
            }
        };
        puzzles.setSelectionMode(ListSelectionModel.SINGLE_SELECTION);
        puzzles.setFillsViewportHeight(true);
        puzzles.setAutoResizeMode(JTable.AUTO_RESIZE_SUBSEQUENT_COLUMNS);
        model.sizeColumns(puzzles);
        volumes.addListSelectionListener(event -> refresh());
        JScrollPane volumePane = new JScrollPane(volumes);
        volumePane.setMinimumSize(new Dimension(120, 0));
        JSplitPane lists = new JSplitPane(JSplitPane.HORIZONTAL_SPLIT, volumePane, new JScrollPane(puzzles));
        lists.setResizeWeight(0.2);
        add(lists, BorderLayout.CENTER);

        Runnable playChosen = () -> {
            Volume volume = volumes.getSelectedValue();
            int index = puzzles.getSelectedRow();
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
        // Enter plays instead of moving to the next row.
        puzzles.getInputMap(JComponent.WHEN_ANCESTOR_OF_FOCUSED_COMPONENT).put(KeyStroke.getKeyStroke(KeyEvent.VK_ENTER, 0),
                                                                              "play");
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
        // Choosing another volume refreshes the table through the selection listener.
        if (last == null || volumes.getSelectedValue() == last.volume)
            refresh();
        else
            volumes.setSelectedValue(last.volume, true);
        if (last != null && last.index < puzzles.getRowCount()) {
            puzzles.setRowSelectionInterval(last.index, last.index);
            puzzles.scrollRectToVisible(puzzles.getCellRect(last.index, 0, true));
        }
        takeFocus();
    }

    public void takeFocus() {
        puzzles.requestFocus();
    }

    private void refresh() {
        int selected = Math.max(0, puzzles.getSelectedRow());
        model.show(volumes.getSelectedValue());
        if (puzzles.getRowCount() > 0) {
            int row = Math.min(selected, puzzles.getRowCount() - 1);
            puzzles.setRowSelectionInterval(row, row);
        }
    }
}
