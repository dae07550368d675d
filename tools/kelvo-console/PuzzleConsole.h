// PuzzleConsole: the command interpreter of kelvo-console. Each command line acts on the open
// puzzle (ZTGenPuzzle::mainPuzzle) and its bridges board and is answered on the output stream.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

class ZTGenPuzzle;
class ZTKelModelBoard;

class PuzzleConsole {
public:
    PuzzleConsole();

    // Runs one command line and writes its answer; false once the console should end.
    bool run(const std::string& line, std::ostream& out);

    // The board as text: one line per grid row, islands as their numbers, water as ".", built
    // bridges as - = (horizontal single, double) and | " (vertical single, double).
    static std::string boardText(const ZTKelModelBoard* board);
    // A clock time in seconds since the epoch, 0 up to the year 5000; false for anything else.
    static bool parseSeconds(const std::string& text, double* seconds);
    static constexpr double maxSeconds = 95617584000.0;

private:
    using Arguments = std::vector<std::string>;
    struct Command {
        size_t arguments;
        // None for quit.
        std::function<void(const Arguments&, std::ostream&)> run;
    };

    void state(std::ostream& out) const;
    void bridges(std::ostream& out) const;

    std::map<std::string, Command> commands_;
};
