// PuzzleFile: the puzzle file the tests open, written in one place: a header (serial number
// "0042", format version 1.0, the code, an optional display name) and, for a board, the bridges
// data from its placement. The puzzle id is family + variant + "0042". Standard library only.
#pragma once

#include <sstream>
#include <string>
#include <vector>

// A bridges puzzle in the file's terms: the rows of the placement (island indexes or -1), the
// island numbers, and the candidate pairs with their solution, "a b value" each, in bridge order.
// Without any of these the file holds the header alone.
struct PuzzleFile {
    int width = 0;
    int height = 0;
    std::vector<std::string> rows;
    std::string numbers;
    std::string solution;
    std::string family = "Kel";
    std::string variant = "Std";
    std::string model = "M";
    // A "name" text property when not empty.
    std::string name = "";
    // A data element written as it is instead of the board's: for files that break the format.
    std::string data = "";

    // A file of the header alone, of that family and variant.
    static PuzzleFile header(const std::string& family, const std::string& variant = "Std",
                             const std::string& name = std::string())
    {
        PuzzleFile file;
        file.family = family;
        file.variant = variant;
        file.name = name;
        return file;
    }

    std::string text() const
    {
        std::ostringstream out;
        out << R"(<?xml version="1.0"?><puzzle><header><serialNumber>0042</serialNumber>)"
            << R"(<formatVersion major="1" minor="0"/><code family=")" << family << R"(" variant=")" << variant
            << R"(" model=")" << model << R"("/>)";
        if (!name.empty())
            out << R"(<properties><text name="name">)" << name << "</text></properties>";
        out << "</header>" << dataText() << "</puzzle>";
        return out.str();
    }

    // The data element: `data` when set, the board's, or none for a file without a board.
    std::string dataText() const
    {
        if (!data.empty())
            return data;
        if (width == 0 && height == 0 && rows.empty() && numbers.empty() && solution.empty())
            return std::string();
        std::ostringstream out;
        out << R"(<data><dimensions width=")" << width << R"(" height=")" << height << R"("/><source>)" << numbers
            << "</source><placement>";
        for (size_t r = 0; r < rows.size(); ++r)
            out << R"(<row y=")" << r << R"(">)" << rows[r] << "</row>";
        out << "</placement><solution>" << solution << "</solution></data>";
        return out.str();
    }
};

// A 5 x 5 ring of eight islands with a middle bar (bridge 4, islands 3-4, solution 2) that crosses
// the unjoined candidate 5 (islands 1-6).
//     0 . 1 . 2
//     . . . . .
//     3 . . . 4
//     . . . . .
//     5 . 6 . 7
inline PuzzleFile ringPuzzle()
{
    PuzzleFile ring;
    ring.width = 5;
    ring.height = 5;
    ring.rows = {"0 -1 1 -1 2", "-1 -1 -1 -1 -1", "3 -1 -1 -1 4", "-1 -1 -1 -1 -1", "5 -1 6 -1 7"};
    ring.numbers = "2 2 2 4 4 2 2 2";
    ring.solution = "0 1 1 1 2 1 0 3 1 2 4 1 3 4 2 1 6 0 3 5 1 4 7 1 5 6 1 6 7 1";
    return ring;
}
// The ring's bridges in file order.
enum RingBridge { B01, B12, B03, B24, B34, B16, B35, B47, B56, B67 };
