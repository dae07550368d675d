// ZTGenFormatUtils: error texts, element texts and token lists for the readers.
#include "generic/format/ZTGenFormatUtils.h"

#include "generic/host/ZTAppUtils.h"

namespace {

// Counts of free slots over the final list, to find the n-th free slot in logarithmic time.
class FreeSlots {
public:
    explicit FreeSlots(int count) : tree_(static_cast<size_t>(count) + 1, 0)
    {
        for (int i = 1; i <= count; ++i) {
            tree_[i] += 1;
            if (int parent = i + (i & -i); parent <= count)
                tree_[parent] += tree_[i];
        }
        while (top_ * 2 <= count)
            top_ *= 2;
    }

    // Takes the free slot with `index` free slots before it (0-based) and returns its position.
    int take(int index)
    {
        const int count = static_cast<int>(tree_.size()) - 1;
        int slot = 0;
        int before = index;
        for (int step = top_; step > 0; step /= 2) {
            if (slot + step <= count && tree_[slot + step] <= before) {
                slot += step;
                before -= tree_[slot];
            }
        }
        for (int i = slot + 1; i <= count; i += i & -i)
            --tree_[i];
        return slot;
    }

private:
    std::vector<int> tree_;
    int top_ = 1;
};

}  // namespace

bool ZTGenFormatUtils::missing(engine::String** error, const char* source, const char* name)
{
    if (error)
        *error = engine::String::createWithFormat("%s::%s: %s empty", source, "fromXML", name);
    return false;
}

bool ZTGenFormatUtils::hasAttributes(const pugi::xml_node& node, std::initializer_list<const char*> names,
                                     const char* source, engine::String** error)
{
    for (const char* name : names) {
        if (!node.attribute(name))
            return missing(error, source, name);
    }
    return true;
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

void ZTGenFormatUtils::insertInTurn(engine::Array* array, const std::vector<Placement>& placements)
{
    // Walking the insertions backwards, the last one stays where it was put and each earlier one
    // lands on the position-th slot that the later ones left free; the elements that were there
    // before fill the remaining slots in their order.
    const int before = array->count();
    const int count = before + static_cast<int>(placements.size());
    std::vector<engine::RefPtr<engine::Object>> slots(static_cast<size_t>(count));
    FreeSlots free(count);
    for (int k = static_cast<int>(placements.size()) - 1; k >= 0; --k) {
        const int present = before + k;
        const int position = placements[k].position;
        slots[free.take(position >= 0 && position <= present ? position : present)] = placements[k].object;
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
