// GridImport: the two readers. Every size is checked before anything is allocated from it, and
// every cell position before it is used.
#include "GridImport.h"

#include <vector>

namespace {

// Both readers work through their text from front to back, fill a local IslandGrid and copy it to
// the caller's grid as the last step, so a failure leaves that grid as it was. The row form takes
// its width from the first row and holds the others to it; the game-id form reads its sides first
// and then counts cells against their product. Failures carry the status invalid and a message
// whose positions count from 1.
engine::Result rejected(const std::string& why)
{
    return engine::Result::failure(engine::Result::Status::invalid, why);
}

// An island has four sides with at most two bridges on each, so no number above 8 can be met.
bool isIslandDigit(char c)
{
    return c >= '1' && c <= '8';
}

// A decimal number of at most maxSide, read from text[*at]; the reason otherwise.
engine::Result readSide(const std::string& text, size_t* at, const char* what, int* side)
{
    // Kept to tell a missing number from one that was read: without a digit, *at does not move.
    size_t start = *at;
    long value = 0;
    while (*at < text.size() && text[*at] >= '0' && text[*at] <= '9') {
        value = value * 10 + (text[*at] - '0');
        ++*at;
        // Tested after each digit, so value is at most 1000 before it is multiplied and a long run
        // of digits cannot overflow it: 1001 is refused at its fourth digit.
        if (value > GridImport::maxSide)
            return rejected(std::string("the ") + what + " is larger than " + std::to_string(GridImport::maxSide));
    }
    if (*at == start || value == 0)
        return rejected(std::string("the game id needs a ") + what + " of 1 or more");
    *side = static_cast<int>(value);
    return engine::Result::success();
}

engine::Result checkRules(const std::string& rules)
{
    if (rules.empty() || rules == "m2")
        return engine::Result::success();
    // The search starts behind the first letter. A lone "m" also gives npos, hence the size test
    // below; "m3" gets the message about bridge counts, "m2d1" the general one.
    size_t digits = rules.find_first_not_of("0123456789", 1);
    if (rules[0] == 'm' && rules.size() > 1 && digits == std::string::npos)
        return rejected("the rule " + rules + " allows up to " + rules.substr(1) +
                        " bridges between two islands; this game allows at most 2 (m2)");
    return rejected("the game id's rules '" + rules + "' are not rules of this game, which knows only m2");
}

}  // namespace

engine::Result GridImport::fromText(const std::string& text, IslandGrid* grid)
{
    std::vector<std::string> rows;
    // A line break at the very end adds no row, because start then equals the text's size.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        std::string row = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The carriage return goes before the length is measured, so a full row of 1000 cells with
        // CR LF still fits.
        if (!row.empty() && row.back() == '\r')
            row.pop_back();
        if (row.size() > static_cast<size_t>(maxSide))
            return rejected("row " + std::to_string(rows.size() + 1) + " is longer than " + std::to_string(maxSide) + " cells");
        rows.push_back(row);
        // Room for empty lines at the end, but not for any number of them.
        if (rows.size() > 2 * static_cast<size_t>(maxSide))
            return rejected("the grid has more than " + std::to_string(maxSide) + " rows");
        start = end == std::string::npos ? text.size() : end + 1;
    }
    // Empty rows elsewhere stay and fail the width comparison below.
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    if (rows.empty())
        return rejected("the grid is empty");
    if (rows.size() > static_cast<size_t>(maxSide))
        return rejected("the grid has more than " + std::to_string(maxSide) + " rows");
    const size_t width = rows[0].size();
    IslandGrid read(static_cast<int>(width), static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() != width)
            return rejected("row " + std::to_string(r + 1) + " has " + std::to_string(rows[r].size()) + " cells, the first row " +
                            std::to_string(width));
        for (size_t c = 0; c < width; ++c) {
            char cell = rows[r][c];
            if (isIslandDigit(cell)) {
                read.addIsland(static_cast<int>(r), static_cast<int>(c), cell - '0');
            } else if (cell != '.')
                return rejected("row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) +
                                " holds neither an island 1 to 8 nor water '.'");
        }
    }
    if (read.islandsCount() == 0)
        return rejected("the grid has no island");
    *grid = read;
    return engine::Result::success();
}

engine::Result GridImport::fromGameId(const std::string& id, IslandGrid* grid)
{
    size_t first = id.find_first_not_of(" \t\r\n"), last = id.find_last_not_of(" \t\r\n");
    // Blanks alone become an empty text, refused for its missing width. Character positions in
    // messages count in this trimmed text.
    const std::string text = first == std::string::npos ? std::string() : id.substr(first, last - first + 1);
    size_t at = 0;
    int width = 0, height = 0;
    if (engine::Result side = readSide(text, &at, "width", &width); !side)
        return side;
    if (at >= text.size() || text[at] != 'x')
        return rejected("the game id needs 'x' between width and height");
    ++at;
    if (engine::Result side = readSide(text, &at, "height", &height); !side)
        return side;
    // Whatever stands between the height's digits and the colon is taken as the rules, even when
    // that is nothing.
    size_t colon = text.find(':', at);
    if (colon == std::string::npos)
        return rejected("the game id has no ':' before its cells");
    if (engine::Result rules = checkRules(text.substr(at, colon - at)); !rules)
        return rules;

    IslandGrid read(width, height);
    const long cells = static_cast<long>(width) * height;
    // The index of the next cell in reading order. In 3x2:1c2a the 1 goes to cell 0, c moves on
    // from 1 to 4, the 2 lands on row 4 / 3 = 1 and column 4 % 3 = 1, and the last a ends at 6, a
    // full board.
    long cell = 0;
    for (size_t k = colon + 1; k < text.size(); ++k) {
        char c = text[k];
        long step = 0;
        if (c >= 'a' && c <= 'z') {
            step = c - 'a' + 1;
        } else if (isIslandDigit(c)) {
            // A digit after the last cell is not placed; its step then takes cell past cells, and
            // the id is refused below.
            if (cell < cells)
                read.addIsland(static_cast<int>(cell / width), static_cast<int>(cell % width), c - '0');
            step = 1;
        } else {
            return rejected("the game id's character " + std::to_string(k + 1) + " is neither an island 1 to 8 nor a run a to z");
        }
        cell += step;
        if (cell > cells)
            return rejected("the game id's cells run past the " + std::to_string(width) + "x" + std::to_string(height) + " grid");
    }
    if (cell < cells)
        return rejected("the game id gives " + std::to_string(cell) + " of the " + std::to_string(cells) + " cells of its " +
                        std::to_string(width) + "x" + std::to_string(height) + " grid");
    if (read.islandsCount() == 0)
        return rejected("the grid has no island");
    *grid = read;
    return engine::Result::success();
}
