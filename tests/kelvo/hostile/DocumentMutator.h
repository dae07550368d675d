// DocumentMutator: hostile variants of valid XML documents from a fixed-seed generator: elements
// and attributes dropped, doubled, reordered or moved, extreme and non-numeric numbers, token lists
// cut, padded or swapped, deep nesting, huge texts, bad UTF-8 and truncated or damaged raw text.
// On pugixml; knows nothing of the puzzle beyond the documents it is given.
#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "PuzzlePipeline.h"

class DocumentMutator {
public:
    explicit DocumentMutator(uint32_t seed) : state_(seed ? seed : 1) {}

    // The document after one to three structural changes, and sometimes damage to its text.
    std::string mutate(const std::string& document);
    // One, two or all three documents mutated; sometimes a save or queue dropped, or the save and
    // the queue exchanged.
    PuzzleDocuments mutate(const PuzzleDocuments& documents);

private:
    // xorshift32: the same sequence on every platform and standard library.
    uint32_t next();
    // A number in 0..count-1; 0 for a count of 0.
    size_t below(size_t count);
    bool chance(int percent) { return below(100) < static_cast<size_t>(percent); }

    void mutateTree(pugi::xml_document& document);
    void mutateText(std::string& text);
    // A number from the file's own range, an extreme one or no number at all.
    std::string hostileNumber();
    void changeTokens(pugi::xml_node text);

    uint32_t state_;
};
