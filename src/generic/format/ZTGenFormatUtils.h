// ZTGenFormatUtils: what every document reader shares: the error text of a missing element or
// attribute, and the texts and token lists of elements. On pugixml and the engine's values.
#pragma once

#include <initializer_list>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Value.h"

class ZTGenFormatUtils {
public:
    // An element read from a file (never none) and the list position it asks for.
    struct Placement {
        engine::RefPtr<engine::Object> object;
        int position;
    };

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
    // Inserts the objects into the array one after the other, each at its position among the
    // elements there at that moment, or at the end when the position lies outside 0..count. The
    // same list as one insert per object, without the quadratic cost of shifting the list every
    // time: a file may hold any number of elements that all ask for position 0.
    static void insertInTurn(engine::Array* array, const std::vector<Placement>& placements);
};
