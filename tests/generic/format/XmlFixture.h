// Inline XML for reader and writer tests: parse a text with pugixml's defaults, print a node back,
// and a fixture that keeps the parsed document for the whole test.
#pragma once

#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/base/Result.h"
#include "engine/base/Value.h"
#include "support/AutoreleaseFixture.h"

// The document's root element; the test fails on text that does not parse.
inline pugi::xml_node parseXml(pugi::xml_document& document, const char* text)
{
    EXPECT_TRUE(document.load_string(text)) << text;
    return document.document_element();
}

// The node as one line without indentation.
inline std::string printXml(const pugi::xml_node& node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Runs the reader on the root element of the text; the failure's message, or "" on success. A
// failure must say why, a success must say nothing.
template <class Reader>
std::string readXml(Reader* reader, const std::string& text)
{
    pugi::xml_document document;
    engine::Result read = reader->fromXML(parseXml(document, text.c_str()));
    EXPECT_EQ(static_cast<bool>(read), read.message().empty()) << text;
    return read.message();
}

// The text of a string object, "(none)" for none, so that none and empty are told apart.
inline std::string textOf(const engine::String* text)
{
    return text ? text->text() : "(none)";
}

class XmlFixture : public AutoreleaseFixture {
protected:
    // The root element of the text, valid until the next call.
    pugi::xml_node element(const char* xml) { return parseXml(document_, xml); }

    pugi::xml_document document_;
};
