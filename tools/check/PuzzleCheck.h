// PuzzleCheck: checks a puzzle file as the core opens it (pugixml, the bridges puzzle reader, the
// board's puzzle check and the board itself), then solves it under the full rules and grades it.
// On the core (without a host) and the shared solver.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Result.h"
#include "kelvo/solver/BridgesSolver.h"
#include "kelvo/solver/IslandGrid.h"

struct CheckReport {
    // Success when the file is sound; otherwise the first fault that breaks it for players, in the
    // core's words where the core finds it (a verdict other than unique is no fault of the file).
    engine::Result sound;
    // The core read the file and would open it; everything below is known only then.
    bool opened = false;
    SolveResult::Verdict verdict = SolveResult::Verdict::none;
    // The file's solution breaks no rule, and it is the solver's first one.
    bool solutionValid = false;
    bool solutionMatches = false;
    // A solution other than the file's, as board text, when there are several.
    std::string otherSolution;
    int candidates = 0;
    // Candidate pairs that the file's solution list leaves out (a player could never build them).
    std::vector<std::pair<int, int>> missingPairs;
    // Header fields by their element names, with text or not.
    std::vector<std::string> headerPresent;
    std::vector<std::string> headerMissing;
    int headerDifficulty = 0;
    Grade grade;
    int64_t work = 0;

    // Success for a sound puzzle with one solution; otherwise the first problem of any kind: the
    // fault, or the verdict when it is not unique.
    engine::Result accepted() const;
};

class PuzzleCheck {
public:
    explicit PuzzleCheck(int64_t workLimit = BridgesSolver::defaultWorkLimit) : workLimit_(workLimit) {}

    // Files larger than this are refused unread: a puzzle of the largest sane size takes well
    // under a megabyte, and the board of a file is as large as the cells it lists.
    static constexpr size_t maxFileSize = 16 << 20;

    CheckReport checkFile(const std::string& path) const;
    // The text of a puzzle file; the path only names it in messages. Both drain the engine's
    // autorelease pool before they return, as the core's frame loop would.
    CheckReport checkText(const std::string& text, const std::string& path) const;
    // The name of a difficulty level, the empty text outside 1 to 7.
    static std::string difficultyName(int level);
    static const char* verdictName(SolveResult::Verdict verdict);

private:
    int64_t workLimit_;
};
