// ZTGenModelIntSet: a sorted vector underneath; the bit mask holds the values 0 to 30 only, the
// decimal mask one digit per value.
#include "generic/model/ZTGenModelIntSet.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/base/Value.h"

namespace {

// Carries out set operations on one sorted vector of distinct ints. Every change keeps that order,
// because lookups are binary searches, unions are linear merges and equality of contents is a
// plain vector comparison. The mask and array factories start from an empty set and feed addValue,
// which takes values in any order and ignores repeats; the mask and array getters walk the vector
// to turn the contents back.
const int highestMaskBit = 30;

}  // namespace

ZTGenModelIntSet* ZTGenModelIntSet::create()
{
    return engine::createObject<ZTGenModelIntSet>();
}

ZTGenModelIntSet* ZTGenModelIntSet::create(int value)
{
    return engine::createObject<ZTGenModelIntSet>(value);
}

ZTGenModelIntSet* ZTGenModelIntSet::create(const ZTGenModelIntSet* set)
{
    return engine::createObject<ZTGenModelIntSet>(set);
}

ZTGenModelIntSet* ZTGenModelIntSet::createFromIntegerMask(int mask)
{
    ZTGenModelIntSet* set = create();
    for (int bit = 0; bit <= highestMaskBit; ++bit) {
        // Mask 10 (binary 1010) gives {1, 3}. Stopping at bit 30 keeps the shift within the
        // positive range of an int.
        if (mask & (1 << bit))
            set->addValue(bit);
    }
    return set;
}

ZTGenModelIntSet* ZTGenModelIntSet::createFromDecimalIntegerMask(int number)
{
    ZTGenModelIntSet* set = create();
    for (; number != 0; number /= 10) {
        int digit = number % 10;
        // Digits arrive lowest first and a repeated one is stored once: 3303 gives {3}. The
        // remainder of a negative number is zero or negative, so the same test drops all of its
        // digits.
        if (digit > 0)
            set->addValue(digit);
    }
    return set;
}

ZTGenModelIntSet* ZTGenModelIntSet::createFromArray(const engine::Array* array)
{
    ZTGenModelIntSet* set = create();
    if (!array)
        return set;
    for (engine::Object* element : *array) {
        if (auto* string = dynamic_cast<engine::String*>(element))
            set->addValue(string->intValue());
        else if (auto* integer = dynamic_cast<engine::Integer*>(element))
            set->addValue(integer->value());
    }
    return set;
}

bool ZTGenModelIntSet::init(int value)
{
    addValue(value);
    return true;
}

bool ZTGenModelIntSet::init(const ZTGenModelIntSet* set)
{
    addValues(set);
    return true;
}

bool ZTGenModelIntSet::isEqual(const Object* other) const
{
    // ZTGenModelUtils::isObjectsEqual ends up here for sets, so arrays of sets match only when
    // they hold the very same objects.
    return other == this;
}

ZTGenModelIntSet* ZTGenModelIntSet::copy() const
{
    auto* set = new ZTGenModelIntSet();
    set->values_ = values_;
    return set;
}

ZTGenModelIntSet* ZTGenModelIntSet::mutableCopy() const
{
    return copy();
}

void ZTGenModelIntSet::addValue(int value)
{
    // Room for the few values of most sets in one block from the start.
    if (values_.capacity() == 0)
        values_.reserve(4);
    // Values mostly come in ascending order: the end is looked at first.
    if (values_.empty() || values_.back() < value) {
        values_.push_back(value);
        return;
    }
    // The last value is at least the new one here, so lower_bound cannot give end() and reading
    // *at needs no check. Adding 4 to {1, 3, 5} stops at 5 and inserts before it; adding 3 stops
    // at 3 and changes nothing.
    auto at = std::lower_bound(values_.begin(), values_.end(), value);
    if (*at != value)
        values_.insert(at, value);
}

void ZTGenModelIntSet::addValues(const ZTGenModelIntSet* set)
{
    if (!set || set == this || set->values_.empty())
        return;
    std::vector<int> merged;
    merged.reserve(values_.size() + set->values_.size());
    // Both inputs are ascending and distinct, as set_union requires, and a value found in both
    // comes out once: {1, 3} with {3, 4} gives {1, 3, 4}. The output must not overlap the inputs,
    // hence the separate vector and the swap.
    std::set_union(values_.begin(), values_.end(), set->values_.begin(), set->values_.end(), std::back_inserter(merged));
    values_.swap(merged);
}

void ZTGenModelIntSet::removeValue(int value)
{
    auto at = std::lower_bound(values_.begin(), values_.end(), value);
    if (at != values_.end() && *at == value)
        values_.erase(at);
}

void ZTGenModelIntSet::removeValues(const ZTGenModelIntSet* set)
{
    if (!set)
        return;
    // Needs its own branch: remove_if below moves elements of values_ while the lambda searches
    // the other set, which must not be the same vector.
    if (set == this) {
        values_.clear();
        return;
    }
    auto kept = std::remove_if(values_.begin(), values_.end(), [set](int value) { return set->containsValue(value); });
    values_.erase(kept, values_.end());
}

bool ZTGenModelIntSet::containsValue(int value) const
{
    return std::binary_search(values_.begin(), values_.end(), value);
}

bool ZTGenModelIntSet::containsValues(const ZTGenModelIntSet* set) const
{
    if (!set)
        return true;
    for (int value : set->values_) {
        if (!containsValue(value))
            return false;
    }
    return true;
}

int ZTGenModelIntSet::valueAtIndex(int index) const
{
    // A set may itself hold -1, so where negative values occur only count() tells a missing index
    // from a stored -1.
    if (index < 0 || index >= count())
        return -1;
    return values_[static_cast<size_t>(index)];
}

bool ZTGenModelIntSet::isEqualToSet(const ZTGenModelIntSet* set) const
{
    return set && set->values_ == values_;
}

int ZTGenModelIntSet::integerMask() const
{
    int mask = 0;
    for (int value : values_) {
        if (value < 0 || value > highestMaskBit)
            return -1;
        // Values are distinct, so no bit is added twice: {1, 3} gives 2 + 8 = 10. All 31 values
        // together reach exactly INT_MAX, so a real mask is never negative and cannot be mistaken
        // for the -1 above.
        mask += 1 << value;
    }
    return mask;
}

int ZTGenModelIntSet::decimalIntegerMask() const
{
    // Unsigned arithmetic: a set with more digits than an int holds wraps instead of overflowing.
    uint32_t result = 0;
    uint32_t multiplier = 1;
    // Going from the largest value down puts it in the ones place: {1, 3, 5} adds 5, 30 and 100. A
    // value above 9 spills into the next place, so {1, 12} gives 12 + 10 = 22; only sets of values
    // 1 to 9 come back unchanged through createFromDecimalIntegerMask.
    for (auto value = values_.rbegin(); value != values_.rend(); ++value) {
        result += static_cast<uint32_t>(*value) * multiplier;
        multiplier *= 10;
    }
    return static_cast<int>(result);
}

engine::Array* ZTGenModelIntSet::array() const
{
    engine::Array* array = engine::Array::createWithCapacity(count());
    for (int value : values_)
        array->addObject(engine::Integer::create(value));
    return array;
}

std::string ZTGenModelIntSet::description() const
{
    std::string text = "[";
    for (auto value = values_.begin(); value != values_.end(); ++value) {
        if (value != values_.begin())
            text += ",";
        text += std::to_string(*value);
    }
    return text + "]";
}
