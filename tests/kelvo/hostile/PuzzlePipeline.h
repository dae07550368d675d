// PuzzlePipeline: runs a puzzle file, a save and a queue through everything the core does with
// them (open, every board query, moves, undo and redo, clear, solve, saving on the closing events,
// reopening) and reports each invariant that failed. Used by the hostile-input test and the fuzz
// target; on the bridges factory, the open puzzle, the change history and the file utilities.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The documents of one puzzle as files would hold them; an absent document is no file at all.
struct PuzzleDocuments {
    std::string pzf;
    std::optional<std::string> save;
    std::optional<std::string> queue;

    // All three in one text: the puzzle file, then each present document after its marker line
    // ("#save", "#queue"). A text without markers is a puzzle file alone.
    static PuzzleDocuments fromText(const std::string& text);
    std::string toText() const;
    // The puzzle file with a save holding the first two bridges of its solution (one at least on
    // each pair) and a queue that built them in a group, then built the third pair and undid it:
    // a valid start for mutations of all three documents.
    static PuzzleDocuments withProgress(const std::string& pzf);
};

struct PipelineReport {
    // One line per failed invariant; empty when everything held.
    std::vector<std::string> problems;
    // The first opening accepted the puzzle file (getLoadResult).
    bool loaded = false;
    int bridges = 0;
    int historyLength = 0;
};

// Runs the documents in the directory, which is emptied first and becomes the writable path.
// Installs the bridges factory; leaves no open puzzle behind.
PipelineReport runPipeline(const PuzzleDocuments& documents, const std::string& directory);
