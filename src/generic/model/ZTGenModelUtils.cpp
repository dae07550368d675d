// ZTGenModelUtils.
#include "generic/model/ZTGenModelUtils.h"

#include <algorithm>
#include <iterator>

#include "generic/model/ZTGenModelIntSet.h"

// Gathers helpers for shared integer objects, map keys, arrays with gaps, array comparison and bit
// counting. The null placeholder links the array helpers: it fills positions without an object
// unless the caller names another filler, and safeArrayObjectAtIndex turns it back into null. The
// whole-array, head and tail comparisons all go through isArrayMatching, which compares pairs with
// isObjectsEqual. The table here is filled on demand by countSetBits.
unsigned char ZTGenModelUtils::bitsCountTable[256];

engine::Object* ZTGenModelUtils::nullPlaceholder()
{
    // Recognised by its address alone, so there must be just one, and it is never released.
    static engine::Object* const placeholder = new engine::Object();
    return placeholder;
}

engine::Integer* ZTGenModelUtils::integerObject(int value)
{
    static engine::Integer* shared[257] = {};
    const int lowest = -1;
    // The 257 slots start at -1, so -1 lands in slot 0 and 255 in slot 256; numbers outside that
    // range get an object of their own on each call.
    if (value < lowest || value >= lowest + static_cast<int>(std::size(shared)))
        return engine::Integer::create(value);
    engine::Integer*& object = shared[value - lowest];
    if (!object) {
        object = engine::Integer::create(value);
        // The slots are plain pointers, so this extra reference is what keeps the object alive for
        // later calls.
        object->retain();
    }
    return object;
}

engine::String* ZTGenModelUtils::generateMapKey(int a)
{
    return engine::String::createWithFormat("%d", a);
}

engine::String* ZTGenModelUtils::generateMapKey(int a, int b)
{
    return engine::String::createWithFormat("%d,%d", a, b);
}

engine::String* ZTGenModelUtils::generateMapKey(int a, int b, int c)
{
    return engine::String::createWithFormat("%d,%d,%d", a, b, c);
}

void ZTGenModelUtils::padArray(engine::Array* array, int index, engine::Object* filler)
{
    // With two elements and index 4 this appends three fillers; an index already inside the array
    // adds none.
    while (index >= array->count())
        array->addObject(filler);
}

void ZTGenModelUtils::safeArrayInsertObject(engine::Array* array, engine::Object* object, int index)
{
    safeArrayInsertObject(array, object, index, nullPlaceholder());
}

void ZTGenModelUtils::safeArrayInsertObject(engine::Array* array, engine::Object* object, int index,
                                            engine::Object* filler)
{
    if (!array || index < 0)
        return;
    if (!filler)
        filler = nullPlaceholder();
    padArray(array, index, filler);
    // Padding has made the index valid. The old element is overwritten and later ones do not
    // shift; a null object clears the position to the filler. A filler other than the placeholder
    // is read back as an ordinary element.
    array->replaceObjectAtIndex(index, object ? object : filler);
}

engine::Object* ZTGenModelUtils::safeArrayObjectAtIndex(const engine::Array* array, int index)
{
    engine::Object* element = array ? array->objectAtIndex(index) : nullptr;
    return element == nullPlaceholder() ? nullptr : element;
}

void ZTGenModelUtils::safeArraySwitchObjects(engine::Array* array, int a, int b)
{
    safeArraySwitchObjects(array, a, b, nullPlaceholder());
}

void ZTGenModelUtils::safeArraySwitchObjects(engine::Array* array, int a, int b, engine::Object* filler)
{
    if (!array || a < 0 || b < 0)
        return;
    // Padding to the larger index makes both valid: switching 0 and 3 in an array of two adds two
    // fillers, then moves one of them to the front.
    padArray(array, std::max(a, b), filler ? filler : nullPlaceholder());
    array->exchangeObjectsAtIndex(a, b);
}

engine::Array* ZTGenModelUtils::duplicateArray(const engine::Array* array)
{
    return array ? engine::Array::createWithArray(array) : nullptr;
}

engine::Array* ZTGenModelUtils::reversedArray(const engine::Array* array)
{
    engine::Array* reversed = duplicateArray(array);
    // Works on the duplicate, so the argument keeps its order.
    if (reversed)
        reversed->reverseObjects();
    return reversed;
}

bool ZTGenModelUtils::isObjectsEqual(const engine::Object* a, const engine::Object* b)
{
    // Two nulls count as unequal here, whereas the whole-array comparisons treat two null arrays
    // as equal.
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    // integerObject shares only a small range, so equal numbers can be different objects and are
    // compared by value.
    auto* integerA = dynamic_cast<const engine::Integer*>(a);
    auto* integerB = dynamic_cast<const engine::Integer*>(b);
    if (integerA && integerB)
        return integerA->value() == integerB->value();
    return a->isEqual(b);
}

// Only a is read backwards, b always runs forward from bOffset: reversed, {1, 2, 3} matches {3, 2,
// 1}. Callers must first make sure that neither array is null and that b has at least bOffset +
// a->count() elements.
bool ZTGenModelUtils::isArrayMatching(const engine::Array* a, const engine::Array* b, int bOffset, bool reversed)
{
    const int count = a->count();
    for (int i = 0; i < count; ++i) {
        const engine::Object* element = a->objectAtIndex(reversed ? count - 1 - i : i);
        if (!isObjectsEqual(element, b->objectAtIndex(bOffset + i)))
            return false;
    }
    return true;
}

bool ZTGenModelUtils::isArrayEqualToArray(const engine::Array* a, const engine::Array* b)
{
    if (!a || !b)
        return !a && !b;
    return a->count() == b->count() && isArrayMatching(a, b, 0, false);
}

bool ZTGenModelUtils::isArrayEqualToArrayReversed(const engine::Array* a, const engine::Array* b)
{
    if (!a || !b)
        return !a && !b;
    return a->count() == b->count() && isArrayMatching(a, b, 0, true);
}

bool ZTGenModelUtils::isArrayPart(const engine::Array* a, const engine::Array* b, bool tail, bool reversed)
{
    // Must come before the test of b: an empty or null a is part of anything, even of a null b.
    if (!a || a->count() == 0)
        return true;
    if (!b || b->count() < a->count())
        return false;
    // For a tail, two elements against five start at offset 3, so the last elements line up.
    return isArrayMatching(a, b, tail ? b->count() - a->count() : 0, reversed);
}

bool ZTGenModelUtils::isArrayHeadOfArray(const engine::Array* a, const engine::Array* b)
{
    return isArrayPart(a, b, false, false);
}

bool ZTGenModelUtils::isArrayTailOfArray(const engine::Array* a, const engine::Array* b)
{
    return isArrayPart(a, b, true, false);
}

bool ZTGenModelUtils::isArrayHeadOfArrayReversed(const engine::Array* a, const engine::Array* b)
{
    return isArrayPart(a, b, false, true);
}

bool ZTGenModelUtils::isArrayTailOfArrayReversed(const engine::Array* a, const engine::Array* b)
{
    return isArrayPart(a, b, true, true);
}

bool ZTGenModelUtils::isArrayTrailingArray(const engine::Array* a, const engine::Array* b)
{
    // For example, {2, 1} matches {1, 2, 3} as a reversed head.
    return isArrayHeadOfArray(a, b) || isArrayTailOfArray(a, b) || isArrayHeadOfArrayReversed(a, b) ||
           isArrayTailOfArrayReversed(a, b);
}

engine::Object* ZTGenModelUtils::findArrayEqualObject(const engine::Array* array, const engine::Object* object)
{
    if (!array || !object)
        return nullptr;
    for (engine::Object* element : *array) {
        // The result is the array's own element, which can be a different object from the one
        // passed in.
        if (isObjectsEqual(element, object))
            return element;
    }
    return nullptr;
}

engine::Array* ZTGenModelUtils::createArrayFromIndexSet(const ZTGenModelIntSet* set)
{
    return set ? set->array() : engine::Array::create();
}

bool ZTGenModelUtils::isArrayOfIntsHasValue(const engine::Array* array, int value)
{
    if (!array)
        return false;
    return std::any_of(array->begin(), array->end(), [value](const engine::Object* element) {
        // Elements that are not integer objects are passed over, so a string holding the same
        // digits does not count.
        auto* integer = dynamic_cast<const engine::Integer*>(element);
        return integer && integer->value() == value;
    });
}

void ZTGenModelUtils::initBitsCountingTable()
{
    static bool filled = false;
    if (filled)
        return;
    bitsCountTable[0] = 0;
    // Ascending order matters, since each entry builds on the one for i / 2: 13 (binary 1101)
    // takes the 2 of entry 6 and adds its own lowest bit, giving 3. Entry 0 reads itself, so it is
    // set first.
    for (int i = 0; i < 256; ++i)
        bitsCountTable[i] = static_cast<unsigned char>((i & 1) + bitsCountTable[i / 2]);
    filled = true;
}

int ZTGenModelUtils::countSetBits(uint32_t value)
{
    // Cheap after the first call; spares callers an order-of-start-up rule.
    initBitsCountingTable();
    // Adds the counts of the four bytes: 0x0103 gives 2 + 1 = 3. The top byte needs no mask
    // because shifting an unsigned value brings in zeros.
    return bitsCountTable[value & 0xff] + bitsCountTable[(value >> 8) & 0xff] + bitsCountTable[(value >> 16) & 0xff] +
           bitsCountTable[value >> 24];
}
