// kelvo-check: checks puzzle files as the core opens them, solves and grades each, and prints one
// report per file, as text or as JSON. On the shared check (the core's readers) and solver.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "PuzzleCheck.h"
#include "ToolOptions.h"

namespace {

// The exit statuses named here are the ones main returns, and the "ok" and problem wording is what
// printText writes, so this text has to change together with both.
const char* const usage =
    "usage: kelvo-check [--json] [--work-limit STEPS] FILE...\n"
    "  Checks each puzzle file as the core opens it, then solves it under the full rules.\n"
    "  Per file: 'FILE: ok' or 'FILE: ' and the first problem, then the solver's verdict (unique,\n"
    "  several with another solution as a board, none, or stopped at the work limit), whether the\n"
    "  file's solution is the solver's, the candidate pairs and those missing from the file, the\n"
    "  header fields present, and a difficulty estimate on the header's scale 1 (Ultra easy) to\n"
    "  7 (Very hard). --json prints one JSON object for all files instead.\n"
    "  Exit status: 0 when every file is sound with one solution, 1 otherwise, 2 for a usage error.\n";

// The initial values are the defaults: an option left off the command line leaves its field
// untouched.
struct Options {
    bool json = false;
    int64_t workLimit = BridgesSolver::defaultWorkLimit;
    std::vector<std::string> files;
};

// The reader is given pointers into *options and fills the fields itself while it reads, so each
// option has to be registered before read is called. The caller's Options must outlive the call,
// which it does as a local of main.
engine::Result parse(int argc, char** argv, Options* options)
{
    ToolOptions reader;
    reader.flag("--json", &options->json);
    reader.workLimit(&options->workLimit);
    reader.words(&options->files);
    engine::Result read = reader.read(argc, argv);
    // Asked only after a good read, so an unknown option or a bad value is reported first, with
    // its own reason, and not hidden behind the missing file.
    if (read && options->files.empty())
        return ToolOptions::usageError("no puzzle file given");
    return read;
}

// Makes a JSON string, surrounding quotes included. Quote, backslash and the control characters
// below 0x20 are escaped; bytes from 0x80 up go out unchanged, so UTF-8 text stays UTF-8.
std::string quoted(const std::string& text)
{
    std::ostringstream out;
    out << '"';
    // The unsigned type matters: as a signed char, a UTF-8 byte such as 0xC3 would be negative,
    // pass the c < 0x20 test and index outside digits.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            out << '\\' << c;
        else if (c == '\n')
            out << "\\n";
        else if (c < 0x20) {
            const char* digits = "0123456789abcdef";
            out << "\\u00" << digits[c >> 4] << digits[c & 15];
        } else
            out << c;
    }
    out << '"';
    return out.str();
}

// Joins the list, with the separator only between entries. With json set each entry is quoted, so
// a and b joined by "," become "a","b". The brackets are left to the caller, and an empty list
// gives an empty text, which printJson turns into [].
std::string names(const std::vector<std::string>& list, const char* separator, bool json)
{
    std::string text;
    for (const std::string& name : list)
        text += (text.empty() ? "" : separator) + (json ? quoted(name) : name);
    return text;
}

// A newline at the end adds no empty last line: "a\nb\n" gives a and b. An empty text gives no
// lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The first line is written for any file; the rest is written only when the file opened. A file
// can open and still not be accepted, and then the problem is followed by the full details.
void printText(const std::string& file, const CheckReport& report, std::ostream& out)
{
    const engine::Result accepted = report.accepted();
    out << file << ": " << (accepted ? "ok" : accepted.message()) << "\n";
    if (!report.opened)
        return;
    out << "  solver: ";
    switch (report.verdict) {
    case SolveResult::Verdict::unique:
        out << "unique, " << (report.solutionMatches ? "the file's solution" : "not the file's solution") << "\n";
        break;
    case SolveResult::Verdict::several:
        // If the file's own solution is valid, the board shown is a further one; otherwise it is
        // just one of the solutions, and the wording must not suggest that the file's counts.
        out << "several solutions; " << (report.solutionValid ? "besides the file's, " : "") << "one is:\n";
        for (const std::string& line : linesOf(report.otherSolution))
            out << "    " << line << "\n";
        break;
    case SolveResult::Verdict::none: out << "no solution\n"; break;
    case SolveResult::Verdict::stopped: out << "stopped at its work limit after " << report.work << " steps\n"; break;
    }
    out << "  pairs: " << report.candidates << " candidates, ";
    if (report.missingPairs.empty()) {
        out << "all listed\n";
    } else {
        out << report.missingPairs.size() << " missing:";
        for (const auto& [a, b] : report.missingPairs)
            out << " " << a << "-" << b;
        out << "\n";
    }
    out << "  header: " << names(report.headerPresent, " ", false);
    if (!report.headerMissing.empty())
        out << "; missing " << names(report.headerMissing, " ", false);
    out << "\n";
    // An estimate of 0 or less means there is no grade to show, and the whole line is left out,
    // the header's own difficulty with it.
    if (report.grade.difficulty > 0) {
        out << "  difficulty: " << report.grade.difficulty << " " << PuzzleCheck::difficultyName(report.grade.difficulty)
            << " (" << report.grade.trials << " trials, " << report.grade.guesses << " guesses"
            << (report.grade.stopped ? ", stopped at the work limit" : "") << "); ";
        // The name may be empty for a header number without one; the number is then printed alone,
        // without a trailing space.
        std::string name = PuzzleCheck::difficultyName(report.headerDifficulty);
        if (report.headerDifficulty == 0)
            out << "the header gives none\n";
        else
            out << "the header says " << report.headerDifficulty << (name.empty() ? "" : " " + name) << "\n";
    }
}

// Writes one object with no newline and no comma after it, because main places it in the "files"
// array. The keys after "opened" exist only for a file that opened, so a reader of the output must
// test "opened" first.
void printJson(const std::string& file, const CheckReport& report, std::ostream& out)
{
    const engine::Result accepted = report.accepted();
    out << "{\"file\":" << quoted(file) << ",\"ok\":" << (accepted ? "true" : "false")
        << ",\"problem\":" << (accepted ? "null" : quoted(accepted.message()))
        << ",\"opened\":" << (report.opened ? "true" : "false");
    if (report.opened) {
        out << ",\"verdict\":" << quoted(PuzzleCheck::verdictName(report.verdict))
            << ",\"solutionValid\":" << (report.solutionValid ? "true" : "false")
            << ",\"solutionMatches\":" << (report.solutionMatches ? "true" : "false") << ",\"otherSolution\":";
        // The other solution becomes an array with one string per board line, or a bare null when
        // there is none.
        if (report.otherSolution.empty())
            out << "null";
        else
            out << "[" << names(linesOf(report.otherSolution), ",", true) << "]";
        out << ",\"candidates\":" << report.candidates << ",\"missingPairs\":[";
        for (size_t k = 0; k < report.missingPairs.size(); ++k)
            out << (k ? "," : "") << "[" << report.missingPairs[k].first << "," << report.missingPairs[k].second << "]";
        out << "],\"header\":{\"present\":[" << names(report.headerPresent, ",", true) << "],\"missing\":["
            << names(report.headerMissing, ",", true) << "],\"difficulty\":" << report.headerDifficulty << "}";
        // Same test as in printText, but the key stays and holds null when there is no estimate.
        out << ",\"difficulty\":";
        if (report.grade.difficulty > 0)
            out << "{\"estimate\":" << report.grade.difficulty << ",\"name\":" << quoted(PuzzleCheck::difficultyName(report.grade.difficulty))
                << ",\"trials\":" << report.grade.trials << ",\"guesses\":" << report.grade.guesses
                << ",\"stopped\":" << (report.grade.stopped ? "true" : "false") << "}";
        else
            out << "null";
        out << ",\"work\":" << report.work;
    }
    out << "}";
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (engine::Result parsed = parse(argc, argv, &options); !parsed)
        return ToolOptions::reportUsageError("kelvo-check", usage, parsed);
    // One checker serves all files, so the same work limit applies to each.
    PuzzleCheck check(options.workLimit);
    bool allGood = true;
    if (options.json)
        std::cout << "{\"files\":[";
    for (size_t k = 0; k < options.files.size(); ++k) {
        CheckReport report = check.checkFile(options.files[k]);
        // The check has already run on its own line, so a failed file doesn't keep the later ones
        // from being checked; once false, allGood stays false.
        allGood = allGood && report.accepted();
        if (options.json) {
            // The comma goes before each object but the first, which keeps the array free of a
            // trailing one.
            std::cout << (k ? "," : "");
            printJson(options.files[k], report, std::cout);
        } else {
            printText(options.files[k], report, std::cout);
        }
    }
    // Closes the object opened before the loop; this "ok" agrees with the exit status.
    if (options.json)
        std::cout << "],\"ok\":" << (allGood ? "true" : "false") << "}\n";
    return allGood ? 0 : 1;
}
