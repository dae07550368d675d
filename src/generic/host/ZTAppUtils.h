// ZTAppUtils: static utilities for the whole core: the token lists of the XML documents, and
// (with the host calls) the product family name, the per-puzzle data directory and device facts.
#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Value.h"

class ZTAppUtils {
public:
    // The product family name from the host, cached on the first success; none while the host
    // cannot tell it (the host is asked again on the next call).
    static engine::String* getFamilyName();
    // The tag of every log line: the family name, or a fixed tag while there is none.
    static const char* getLogTag();

    // Splits on every occurrence of the one-character separator; empty pieces are dropped.
    // A new autoreleased array of string objects.
    static engine::Array* stringComponentsSeparatedByString(const std::string& text, const std::string& separator);
    static engine::Array* stringComponentsSeparatedByString(const engine::String* text, const std::string& separator);
    // Joins string objects as they are and integer objects in decimal; none gives the empty text.
    static engine::String* arrayComponentsJoinedByString(const engine::Array* array, const std::string& separator);
};
