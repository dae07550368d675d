// DocumentMutator: the tree mutations work on the parsed document, the text mutations on its
// serialised form, so that both well-formed and broken documents come out.
#include "DocumentMutator.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace {

// Walks the subtree in document order by moving one node handle instead of recursing, so the
// thousands of nested levels that one change can add cost the next change no call stack. The root
// comes first in the list; a null root gives an empty list.
std::vector<pugi::xml_node> elementsOf(pugi::xml_node root)
{
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node node = root; node;) {
        if (node.type() == pugi::node_element)
            elements.push_back(node);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs from a last child to the nearest ancestor with a sibling still to visit, and
        // never past the root. In <a><b><c/></b><d/></a> the walk climbs from c to b and goes on
        // to d; from d it climbs to a, the root, and ends.
        while (node && node != root && !node.next_sibling())
            node = node.parent();
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
    return elements;
}

// The text node of an element holding text, or none.
pugi::xml_node textNodeOf(pugi::xml_node element)
{
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata)
            return child;
    return pugi::xml_node();
}

std::vector<std::string> tokensOf(const char* text)
{
    std::istringstream stream(text);
    std::vector<std::string> tokens;
    for (std::string token; stream >> token;)
        tokens.push_back(token);
    return tokens;
}

// An empty token still gets its separator unless the text so far is empty: "1", "" and "2" give
// two spaces between the numbers, which tokensOf reads back as two tokens.
std::string joined(const std::vector<std::string>& tokens)
{
    std::string text;
    for (const std::string& token : tokens)
        text += (text.empty() ? "" : " ") + token;
    return text;
}

}  // namespace

// Each of the three steps is reversible, so a state other than 0 never becomes 0. A state of 0
// would stay 0 for good, which is why the constructor replaces a seed of 0. Adding or removing a
// draw anywhere changes every later mutation of the same seed.
uint32_t DocumentMutator::next()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// A count of 0 takes no draw from the generator.
size_t DocumentMutator::below(size_t count)
{
    return count ? next() % count : 0;
}

std::string DocumentMutator::hostileNumber()
{
    static const char* const extremes[] = {"2147483647", "-2147483648", "2147483648", "-2147483649",
                                           "99999999999999999999", "-1", "0", "-2", "3", "65536", "1e9",
                                           "0x10", "abc", "", " 7 ", "+2", "1.5", "NaN", "-0", "\xff\xfe"};
    // Gives -5 to 34. The cast comes before the subtraction because below() is unsigned, and 0 - 5
    // would wrap to a huge number.
    if (chance(50))
        return std::to_string(static_cast<int>(below(40)) - 5);
    return extremes[below(sizeof extremes / sizeof *extremes)];
}

void DocumentMutator::changeTokens(pugi::xml_node text)
{
    std::vector<std::string> tokens = tokensOf(text.value());
    switch (below(5)) {
    case 0:  // a shorter list
        if (!tokens.empty())
            tokens.erase(tokens.begin() + static_cast<long>(below(tokens.size())));
        break;
    case 1:  // a longer list
        tokens.insert(tokens.begin() + static_cast<long>(below(tokens.size() + 1)),
                      tokens.empty() ? hostileNumber() : tokens[below(tokens.size())]);
        break;
    case 2:  // one number replaced
        if (!tokens.empty())
            tokens[below(tokens.size())] = hostileNumber();
        break;
    case 3:  // cut at any point
        // The new size is at most the old one, so this never pads: three tokens become zero to
        // three.
        tokens.resize(below(tokens.size() + 1));
        break;
    default:  // a list far longer than any board (of short tokens, to keep the documents in megabytes)
        // The node's text is not written until after the switch, so both conditions on it hold for
        // the whole loop or stop it at once. The count is taken before the loop so that only the
        // original tokens repeat: "1 2 3" ends with 20003 tokens.
        for (size_t count = tokens.size(), i = 0; i < 20000 && text.value()[0] && strlen(text.value()) < 1000; ++i)
            tokens.push_back(count ? tokens[i % count] : "1");
        break;
    }
    text.set_value(joined(tokens).c_str());
}

// Makes one change. The element may be the root, whose parent is the document itself: removing it
// leaves no elements, and a further call then returns early.
void DocumentMutator::mutateTree(pugi::xml_document& document)
{
    std::vector<pugi::xml_node> elements = elementsOf(document.document_element());
    if (elements.empty())
        return;
    pugi::xml_node element = elements[below(elements.size())];
    pugi::xml_node parent = element.parent();
    std::vector<pugi::xml_node> texts;
    for (pugi::xml_node candidate : elements)
        if (textNodeOf(candidate))
            texts.push_back(textNodeOf(candidate));

    switch (below(12)) {
    case 0:
        parent.remove_child(element);
        break;
    case 1:
        parent.insert_copy_after(element, element);
        break;
    case 2:  // reordered among its siblings
        // A first child has nothing before it, so it trades places with the next sibling instead;
        // an only child stays where it is.
        if (element.previous_sibling())
            parent.insert_move_before(element, element.previous_sibling());
        else if (element.next_sibling())
            parent.insert_move_after(element, element.next_sibling());
        break;
    case 3:  // moved under another element (refused by pugixml into its own subtree)
        elements[below(elements.size())].append_move(element);
        break;
    case 4:
        if (pugi::xml_attribute attribute = element.first_attribute()) {
            // Skips up to three attributes but stops at the last, so with two attributes a skip of
            // 3 picks the second.
            for (size_t skip = below(4); skip > 0 && attribute.next_attribute(); --skip)
                attribute = attribute.next_attribute();
            // The copy keeps its name, so the element then carries the same attribute twice.
            if (chance(50))
                element.remove_attribute(attribute);
            else
                element.append_copy(attribute);
        }
        break;
    case 5:  // an attribute's value
        if (pugi::xml_attribute attribute = element.first_attribute()) {
            for (size_t skip = below(4); skip > 0 && attribute.next_attribute(); --skip)
                attribute = attribute.next_attribute();
            attribute.set_value(hostileNumber().c_str());
        }
        break;
    case 6:
    case 7:
        if (!texts.empty())
            changeTokens(texts[below(texts.size())]);
        break;
    case 8:  // a token moved from one list into another
        if (texts.size() > 1) {
            pugi::xml_node from = texts[below(texts.size())], to = texts[below(texts.size())];
            std::vector<std::string> a = tokensOf(from.value()), b = tokensOf(to.value());
            // Both lists are separate copies. If they came from the same node, the second write
            // would overwrite the first, losing one token and doubling another.
            if (!a.empty() && !b.empty() && from != to) {
                std::swap(a[below(a.size())], b[below(b.size())]);
                from.set_value(joined(a).c_str());
                to.set_value(joined(b).c_str());
            }
        }
        break;
    case 9: {  // deep nesting
        pugi::xml_node inner = element;
        for (int depth = 0; depth < 3000; ++depth)
            inner = inner.append_child(element.name());
        inner.text().set("1 2 3");
        break;
    }
    case 10:  // a huge text or attribute
        if (chance(50))
            element.append_attribute(element.first_attribute() ? element.first_attribute().name() : "y")
                .set_value(std::string(200000, '7').c_str());
        else
            element.text().set(std::string(200000, 'x').c_str());
        break;
    default: {  // an element of another place, or a stray one; a copy of an ancestor would never end
        pugi::xml_node copied = elements[below(elements.size())];
        bool ancestor = false;
        // Starts at the parent, so the element itself may be the one copied, which doubles it.
        for (pugi::xml_node up = parent; up && !ancestor; up = up.parent())
            ancestor = up == copied;
        if (!ancestor)
            parent.insert_copy_before(copied, element);
        break;
    }
    }
}

void DocumentMutator::mutateText(std::string& text)
{
    static const char* const badUtf8[] = {"\xff", "\xc3", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"};
    const size_t at = below(text.size() + 1);
    switch (below(4)) {
    case 0:
        text.resize(at);
        break;
    case 1:
        text.insert(at, badUtf8[below(sizeof badUtf8 / sizeof *badUtf8)]);
        break;
    case 2:
        // The position can equal the length, where there is no byte to replace.
        if (at < text.size())
            text[at] = static_cast<char>(next());
        break;
    default:  // a character of markup
        text.insert(at, 1, "<>&\"'/="[below(7)]);
        break;
    }
}

// A document that does not parse skips the tree changes and is still equal to its input below, so
// it always goes to mutateText.
std::string DocumentMutator::mutate(const std::string& document)
{
    pugi::xml_document tree;
    std::string text = document;
    if (tree.load_string(document.c_str())) {
        for (size_t changes = 1 + below(3); changes > 0; --changes)
            mutateTree(tree);
        std::ostringstream written;
        tree.save(written, "", pugi::format_raw);
        text = written.str();
    }
    if (chance(25) || text == document)
        mutateText(text);
    return text;
}

PuzzleDocuments DocumentMutator::mutate(const PuzzleDocuments& documents)
{
    PuzzleDocuments mutated = documents;
    // For example, 5 picks the puzzle and the queue. A picked save or queue that is absent is
    // passed over.
    const size_t targets = 1 + below(7);  // a bit mask over the three documents, never 0
    if (targets & 1)
        mutated.pzf = mutate(mutated.pzf);
    if ((targets & 2) && mutated.save)
        mutated.save = mutate(*mutated.save);
    if ((targets & 4) && mutated.queue)
        mutated.queue = mutate(*mutated.queue);
    // Runs after the mutations, so an exchange moves the changed texts, and an absent document
    // changes places too. Thirteen of the sixteen draws do nothing here.
    switch (below(16)) {
    case 0:
        mutated.save.reset();
        break;
    case 1:
        mutated.queue.reset();
        break;
    case 2:
        std::swap(mutated.save, mutated.queue);
        break;
    default:
        break;
    }
    return mutated;
}
