// The catalogue's table of one volume: a row a puzzle, in play order, with its name, size,
// difficulty and state (new, in progress with its time, solved with its time, revealed), read
// from the puzzle files once per volume and from the player's files at each refresh.
package com.zentoria.desktop;

import com.zentoria.hostkit.Catalogue;
import com.zentoria.hostkit.Volume;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import javax.swing.JTable;
import javax.swing.table.AbstractTableModel;

public final class CatalogueTableModel extends AbstractTableModel {
    private static final long serialVersionUID = 1L;
    private static final String[] COLUMNS = {"host.columnNumber", "host.columnName", "host.columnSize",
                                             "host.columnDifficulty", "host.columnState"};
    // Preferred widths of the columns, in characters; the name takes what is left.
    private static final int[] WIDTHS = {3, 18, 7, 10, 15};
    // The header's difficulty scale, 1 to 7.
    private static final String[] DIFFICULTIES = {"", "Ultra easy", "Very easy", "Easy", "Medium", "Medium plus", "Hard",
                                                  "Very hard"};

    private final transient Catalogue catalogue;
    private final transient Resources resources;
    private final List<String[]> rows = new ArrayList<>();

    public CatalogueTableModel(Catalogue catalogue, Resources resources) {
        this.catalogue = catalogue;
        this.resources = resources;
    }

    // The volume's puzzles with their state as the player's files have it now.
    public void show(Volume volume) {
        rows.clear();
        if (volume != null)
            for (Volume.Puzzle puzzle : volume.puzzles())
                rows.add(row(puzzle));
        fireTableDataChanged();
    }

    public void sizeColumns(JTable table) {
        int character = table.getFontMetrics(table.getFont()).charWidth('n');
        for (int i = 0; i < WIDTHS.length; ++i)
            table.getColumnModel().getColumn(i).setPreferredWidth(WIDTHS[i] * character);
    }

    private String[] row(Volume.Puzzle puzzle) {
        String name = puzzle.id, size = "", difficulty = "";
        try {
            PuzzleLayout layout = PuzzleLayout.read(puzzle.file);
            name = layout.name.isEmpty() ? puzzle.id : layout.name;
            size = layout.columns + " \u00d7 " + layout.rows;
            difficulty = layout.difficulty > 0 && layout.difficulty < DIFFICULTIES.length ? DIFFICULTIES[layout.difficulty] : "";
        } catch (IOException e) {
            // A file that cannot be read is listed by its id.
        }
        return new String[] {String.valueOf(puzzle.index + 1), name, size, difficulty, state(puzzle)};
    }

    private String state(Volume.Puzzle puzzle) {
        String time = GameWindow.clock(catalogue.playTime(puzzle));
        switch (catalogue.progress(puzzle)) {
        case STARTED: return resources.text("host.stateStarted") + " " + time + hints(puzzle, false);
        case SOLVED: return resources.text("host.stateSolved") + " " + time + hints(puzzle, true);
        case REVEALED: return resources.text("host.revealed");
        default: return resources.text("host.stateNew");
        }
    }

    // The hints the puzzle has used, as its state shows them; none for a puzzle without a data directory.
    private String hints(Volume.Puzzle puzzle, boolean solved) {
        try {
            return HintPanel.progress(resources, catalogue.dataDir(puzzle.id), solved);
        } catch (IOException e) {
            return "";
        }
    }

    @Override
    public int getRowCount() {
        return rows.size();
    }

    @Override
    public int getColumnCount() {
        return COLUMNS.length;
    }

    @Override
    public String getColumnName(int column) {
        return resources.text(COLUMNS[column]);
    }

    @Override
    public Object getValueAt(int row, int column) {
        return rows.get(row)[column];
    }
}
