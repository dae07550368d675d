// ZTGenFormatUtils: what every document reader shares: the failure of a missing element or
// attribute, and the texts and token lists of elements, read and written. On pugixml and the
// engine's values.
#pragma once

#include <initializer_list>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatUtils {
public:
    // An element read from a file (never none) and the list position it asks for.
    struct Placement {
        engine::RefPtr<engine::Object> object;
        int position;
    };

    // The failure of a reader that misses an element or attribute: "<source>::<method>: <name> empty".
    static engine::Result missing(const char* source, const char* name, const char* method = "fromXML");
    // Success when the element has every attribute; otherwise the failure naming the first missing one.
    static engine::Result hasAttributes(const pugi::xml_node& node, std::initializer_list<const char*> names,
                                        const char* source);
    // The element's text as a new autoreleased string; the empty text for none.
    static engine::String* textOf(const pugi::xml_node& node);
    // The attribute's value as a new autoreleased string; the empty text for none.
    static engine::String* textOf(const pugi::xml_attribute& attribute);
    // The element's text split at spaces: a new autoreleased array of string tokens.
    static engine::Array* tokensOf(const pugi::xml_node& node);
    // Appends the tokens, joined by spaces, as the element's text: what tokensOf reads back.
    static void appendTokens(pugi::xml_node node, const engine::Array* tokens);
    // Inserts the objects into the array one after the other, each at its position among the
    // elements there at that moment, or at the end when the position lies outside 0..count. The
    // same list as one insert per object, without the quadratic cost of shifting the list every
    // time: a file may hold any number of elements that all ask for position 0.
    static void insertInTurn(engine::Array* array, const std::vector<Placement>& placements);
};
