// DocumentLimits: the bounds of each XML document the core reads (its size, nesting depth and
// number of elements and attributes), and the bounded read that refuses a document beyond them
// as the parser refuses one that is not well formed. On pugixml and the engine's files.
#pragma once

#include <cstddef>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Result.h"

struct DocumentLimits {
    // Bytes of the file.
    size_t bytes;
    // Levels of elements, the root element being level 1; 0 leaves the depth to the reader.
    int depth;
    // Elements and attributes, counted together.
    size_t nodes;

    // The bounds of each document, each many times what the game writes or ships.
    static const DocumentLimits puzzleFile;
    static const DocumentLimits save;
    // A whole "queue.xml"; the depth is checked in each node's data fragment.
    static const DocumentLimits queue;
    static const DocumentLimits queueFragment;
    static const DocumentLimits viewState;

    // Reads the file into the document with the parser's default options. A file beyond the
    // bounds fails as tooLarge, saying which bound it passes: refused before it is parsed where
    // its size or its markup shows it, emptied after the parse where its depth or its count of
    // nodes does. A document that does not parse fails as parseError with the parser's words.
    engine::Result readFile(const std::string& path, pugi::xml_document& document) const;
    // Success when the element with its content keeps within the depth and the node count;
    // otherwise tooLarge, saying which bound it passes.
    engine::Result holds(const pugi::xml_node& element) const;
};
