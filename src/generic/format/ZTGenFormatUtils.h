// ZTGenFormatUtils: what every document reader shares: the error text of a missing element or
// attribute, and the texts and token lists of elements. On pugixml and the engine's values.
#pragma once

#include <initializer_list>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Value.h"

class ZTGenFormatUtils {
public:
    // Stores "<source>::fromXML: <name> empty" in the error slot (when there is one); returns
    // false so that a reader can `return missing(...)`.
    static bool missing(engine::String** error, const char* source, const char* name);
    // True when the element has every attribute; otherwise names the first missing one.
    static bool hasAttributes(const pugi::xml_node& node, std::initializer_list<const char*> names, const char* source,
                              engine::String** error);
    // The element's text as a new autoreleased string; the empty text for none.
    static engine::String* textOf(const pugi::xml_node& node);
    // The attribute's value as a new autoreleased string; the empty text for none.
    static engine::String* textOf(const pugi::xml_attribute& attribute);
    // The element's text split at spaces: a new autoreleased array of string tokens.
    static engine::Array* tokensOf(const pugi::xml_node& node);
};
