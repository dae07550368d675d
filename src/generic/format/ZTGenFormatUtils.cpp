// ZTGenFormatUtils: the failure of a missing element or attribute, element texts and token lists.
#include "generic/format/ZTGenFormatUtils.h"

#include "generic/host/ZTAppUtils.h"

namespace {

// Counts of free slots over the final list, to find the n-th free slot in logarithmic time.
class FreeSlots {
public:
    explicit FreeSlots(size_t count) : tree_(count + 1, 0)
    {
        for (size_t i = 1; i <= count; ++i) {
            tree_[i] += 1;
            if (size_t parent = i + (i & (~i + 1)); parent <= count)
                tree_[parent] += tree_[i];
        }
        while (top_ <= count / 2)
            top_ *= 2;
    }

    // Takes the free slot with `index` free slots before it (0-based) and returns its position.
    size_t take(size_t index)
    {
        const size_t count = tree_.size() - 1;
        size_t slot = 0;
        size_t before = index;
        for (size_t step = top_; step > 0; step /= 2) {
            if (step <= count - slot && tree_[slot + step] <= before) {
                slot += step;
                before -= tree_[slot];
            }
        }
        for (size_t i = slot + 1; i <= count; i += i & (~i + 1))
            --tree_[i];
        return slot;
    }

private:
    std::vector<size_t> tree_;
    size_t top_ = 1;
};

}  // namespace

engine::Result ZTGenFormatUtils::missing(const char* source, const char* name, const char* method)
{
    return engine::Result::failure(engine::Result::Status::missing,
                                   std::string(source) + "::" + method + ": " + name + " empty");
}

engine::Result ZTGenFormatUtils::hasAttributes(const pugi::xml_node& node, std::initializer_list<const char*> names,
                                               const char* source)
{
    for (const char* name : names) {
        if (!node.attribute(name))
            return missing(source, name);
    }
    return engine::Result::success();
}

engine::String* ZTGenFormatUtils::textOf(const pugi::xml_node& node)
{
    return engine::String::create(node.text().get());
}

engine::String* ZTGenFormatUtils::textOf(const pugi::xml_attribute& attribute)
{
    return engine::String::create(attribute.value());
}

engine::Array* ZTGenFormatUtils::tokensOf(const pugi::xml_node& node)
{
    return ZTAppUtils::stringComponentsSeparatedByString(node.text().get(), " ");
}

void ZTGenFormatUtils::appendTokens(pugi::xml_node node, const engine::Array* tokens)
{
    node.append_child(pugi::node_pcdata).set_value(ZTAppUtils::arrayComponentsJoinedByString(tokens, " ")->c_str());
}

void ZTGenFormatUtils::insertInTurn(engine::Array* array, const std::vector<Placement>& placements)
{
    // Walking the insertions backwards, the last one stays where it was put and each earlier one
    // lands on the position-th slot that the later ones left free; the elements that were there
    // before fill the remaining slots in their order.
    const int before = array->count();
    std::vector<engine::RefPtr<engine::Object>> slots(static_cast<size_t>(before) + placements.size());
    FreeSlots free(slots.size());
    for (size_t k = placements.size(); k-- > 0;) {
        const size_t present = static_cast<size_t>(before) + k;
        const int position = placements[k].position;
        const bool inside = position >= 0 && static_cast<size_t>(position) <= present;
        slots[free.take(inside ? static_cast<size_t>(position) : present)] = placements[k].object;
    }
    auto kept = array->begin();
    for (engine::RefPtr<engine::Object>& slot : slots) {
        if (!slot && kept != array->end())
            slot = *kept++;
    }
    array->removeAllObjects();
    for (const engine::RefPtr<engine::Object>& slot : slots)
        array->addObject(slot.get());
}
