// DocumentLimits: the bounds and the bounded read. Each bound leaves room for many times the
// largest real document: a puzzle file of the largest board (80 x 80) holds some 60 KB in about
// 40 elements and attributes, 5 levels deep; a save holds 3 levels, 20 nodes and the bridges'
// list (below 200 KB for that board); a view state 2 levels and 9 nodes in 150 bytes; a queue
// entry 6 nodes in about 90 bytes, so that the queue's bound is some 45,000 changes of a puzzle
// not yet solved, and no change the game records carries a data fragment. A fragment is written
// back as it was read, without indentation, so its depth costs only its own nodes: its bound
// (50,000 levels, 200,000 nodes) keeps it to a few MB however it nests. What stays the worst case
// is the parse of the largest file allowed: pugixml takes some 40 to 60 bytes per element or
// attribute, and the markup it is spared beyond is twice the bound, so a queue at its bounds
// costs below 80 MB while it is read, every other document far less.
#include "generic/format/DocumentLimits.h"

#include "engine/platform/FileUtils.h"

const DocumentLimits DocumentLimits::puzzleFile{4u << 20, 32, 200000};
const DocumentLimits DocumentLimits::save{1u << 20, 16, 1000};
const DocumentLimits DocumentLimits::queue{4u << 20, 0, 750000};
const DocumentLimits DocumentLimits::queueFragment{4u << 20, 50000, 200000};
const DocumentLimits DocumentLimits::viewState{64u << 10, 8, 64};

namespace {

// A document beyond one of the bounds, saying which.
engine::Result beyond(const std::string& bound)
{
    return engine::Result::failure(engine::Result::Status::tooLarge, bound);
}

// An upper bound of the elements and attributes of the text, before it is parsed: every element
// begins with "<" and every attribute holds "=". End tags count too, so the bound the parse is
// spared beyond is twice the document's.
size_t markupCount(const std::string& text)
{
    size_t count = 0;
    for (char c : text)
        count += c == '<' || c == '=';
    return count;
}

}  // namespace

engine::Result DocumentLimits::readFile(const std::string& path, pugi::xml_document& document) const
{
    document.reset();
    std::string text;
    if (engine::Result read = engine::FileUtils::shared().getStringFromFile(path, &text, bytes); !read)
        return read;
    if (markupCount(text) > 2 * nodes)
        return beyond("More than " + std::to_string(nodes) + " elements and attributes");
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed)
        return engine::Result::failure(engine::Result::Status::parseError, parsed.description());
    if (!document.document_element())
        return engine::Result::success();
    engine::Result held = holds(document.document_element());
    if (!held)
        document.reset();
    return held;
}

engine::Result DocumentLimits::holds(const pugi::xml_node& element) const
{
    // Walked without recursion: the tree is as deep as the file made it.
    size_t count = 0;
    int level = 1;
    pugi::xml_node node = element;
    while (node) {
        if (node.type() == pugi::node_element) {
            count += 1;
            for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
                count += 1;
            if (count > nodes)
                return beyond("More than " + std::to_string(nodes) + " elements and attributes");
            if (depth > 0 && level > depth)
                return beyond("Deeper than " + std::to_string(depth) + " levels");
        }
        if (node.first_child()) {
            node = node.first_child();
            level += 1;
            continue;
        }
        while (node != element && !node.next_sibling()) {
            node = node.parent();
            level -= 1;
        }
        if (node == element)
            break;
        node = node.next_sibling();
    }
    return engine::Result::success();
}
