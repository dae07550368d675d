// Where a puzzle file puts its islands: the grid's size and the cell of every island number, read
// from its dimensions and placement rows, and the puzzle's name and difficulty. The host needs them
// to touch islands as a finger would and to list the puzzle.
package com.zentoria.desktop;

import java.io.IOException;
import java.nio.file.Path;
import java.util.Map;
import java.util.TreeMap;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.parsers.ParserConfigurationException;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;
import org.xml.sax.SAXException;

public final class PuzzleLayout {
    public final int rows;
    public final int columns;
    // The puzzle's name from its header; empty when it has none.
    public final String name;
    // The header's difficulty, 1 (ultra easy) to 7 (very hard); 0 when it gives none.
    public final int difficulty;
    // Island number -> {row, column}.
    private final Map<Integer, int[]> islands = new TreeMap<>();

    private PuzzleLayout(int rows, int columns, String name, int difficulty) {
        this.rows = rows;
        this.columns = columns;
        this.name = name;
        this.difficulty = difficulty;
    }

    public static PuzzleLayout read(Path file) throws IOException {
        try {
            DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
            factory.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
            Document document = factory.newDocumentBuilder().parse(file.toFile());
            Element dimensions = (Element) document.getElementsByTagName("dimensions").item(0);
            if (dimensions == null)
                throw new IOException(file + ": no dimensions");
            String name = "";
            NodeList texts = document.getElementsByTagName("text");
            for (int i = 0; i < texts.getLength(); ++i)
                if (((Element) texts.item(i)).getAttribute("name").equals("name"))
                    name = texts.item(i).getTextContent().trim();
            int difficulty = 0;
            NodeList numbers = document.getElementsByTagName("numeric");
            for (int i = 0; i < numbers.getLength(); ++i)
                if (((Element) numbers.item(i)).getAttribute("name").equals("difficulty"))
                    difficulty = difficulty(((Element) numbers.item(i)).getAttribute("value"));
            PuzzleLayout layout = new PuzzleLayout(Integer.parseInt(dimensions.getAttribute("height")),
                                                   Integer.parseInt(dimensions.getAttribute("width")), name,
                                                   difficulty);
            NodeList rows = document.getElementsByTagName("row");
            for (int i = 0; i < rows.getLength(); ++i) {
                Element row = (Element) rows.item(i);
                int y = Integer.parseInt(row.getAttribute("y"));
                String[] cells = row.getTextContent().trim().split("\\s+");
                for (int x = 0; x < cells.length; ++x) {
                    int island = Integer.parseInt(cells[x]);
                    if (island >= 0)
                        layout.islands.put(island, new int[] {y, x});
                }
            }
            return layout;
        } catch (ParserConfigurationException | SAXException | NumberFormatException e) {
            throw new IOException(file + ": " + e.getMessage(), e);
        }
    }

    // A header's difficulty that is no number is none: the islands are still where they are.
    private static int difficulty(String value) {
        try {
            return Integer.parseInt(value.trim());
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    // {row, column} of the island; null when the puzzle has no such island.
    public int[] cellOf(int island) {
        return islands.get(island);
    }
}
