// ZTGenFormatUtils: what every document reader and writer shares: the error text of a failed
// read, integer attributes, and element texts holding space-separated token lists.
// Depends on pugixml, the engine's values and the token lists of ZTAppUtils.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Value.h"

class ZTGenFormatUtils {
public:
    // Stores "<source>::fromXML: <missing> empty" in the error slot (when there is one) and
    // returns false, so a reader can `return fail(...)`.
    static bool fail(engine::String** error, const char* source, const char* missing);
    // The attribute as an int, or the fallback when its text holds no number.
    static int readInt(const pugi::xml_attribute& attribute, int fallback);
    // The element's text split at spaces: a new autoreleased array of string objects.
    static engine::Array* readTokens(const pugi::xml_node& node);
    // Appends a text child with the tokens joined by spaces.
    static void writeTokens(pugi::xml_node node, const engine::Array* tokens);
};
