// PuzzleHeader: writing a puzzle file as text, laid out with tabs like the samples.
// C++ standard library only.
#include "kelvo/solver/PuzzleHeader.h"

#include <sstream>

namespace {

// One pass over the source characters, so the ampersand of an entity just written is not escaped
// again: a<b&c becomes a&lt;b&amp;c. Single quotes stay as they are, which works because the
// attributes below are delimited by double quotes.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string PuzzleHeader::fileText(const IslandGrid& grid, const std::vector<Candidate>& candidates,
                                   const std::vector<int>& solution) const
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<puzzle>\n\t<header>\n";
    out << "\t\t<guid>" << escaped(guid) << "</guid>\n";
    out << "\t\t<serialNumber>" << escaped(serialNumber) << "</serialNumber>\n";
    out << "\t\t<builderVersion>" << escaped(builderVersion) << "</builderVersion>\n";
    out << "\t\t<creationDate>" << escaped(creationDate) << "</creationDate>\n";
    out << "\t\t<formatVersion major=\"1\" minor=\"0\"/>\n";
    out << "\t\t<code family=\"" << escaped(family) << "\" variant=\"" << escaped(variant) << "\" model=\""
        << escaped(model) << "\"/>\n";
    out << "\t\t<properties>\n\t\t\t<text name=\"name\">" << escaped(name) << "</text>\n";
    out << "\t\t\t<numeric name=\"difficulty\" value=\"" << difficulty << "\"/>\n\t\t</properties>\n";
    out << "\t</header>\n\t<data>\n";
    out << "\t\t<dimensions width=\"" << grid.width() << "\" height=\"" << grid.height() << "\"/>\n\t\t<source>";
    // The position of a number in this list is the island index that the placement cells and the
    // solution pairs refer to, so the three sections must keep the same numbering.
    for (int k = 0; k < grid.islandsCount(); ++k)
        out << (k ? " " : "") << grid.islands()[k].number;
    out << "</source>\n\t\t<placement>\n";
    for (int r = 0; r < grid.height(); ++r) {
        out << "\t\t\t<row y=\"" << r << "\">";
        for (int c = 0; c < grid.width(); ++c)
            out << (c ? " " : "") << grid.islandAt(r, c);
        out << "</row>\n";
    }
    out << "\t\t</placement>\n\t\t<solution>";
    // Each candidate gives its lower island, its higher island and its value, as in "0 3 2". A
    // solution shorter than the candidates is filled up with 0, and surplus values are not
    // written.
    for (size_t i = 0; i < candidates.size(); ++i)
        out << (i ? " " : "") << candidates[i].a << " " << candidates[i].b << " " << (i < solution.size() ? solution[i] : 0);
    out << "</solution>\n\t</data>\n</puzzle>\n";
    return out.str();
}
