// ZTGenModelUtils: map-key strings, object arrays that can be indexed and padded safely, array
// comparisons by value, and set-bit counting. Depends on the engine's arrays and values.
#pragma once

#include <cstdint>

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Value.h"

class ZTGenModelIntSet;

class ZTGenModelUtils {
public:
    // The object that pads arrays, so an empty slot can be told from a real element; never released.
    static engine::Object* nullPlaceholder();

    // An integer object holding the number. From -1 to 255 it is one shared object per number,
    // made once and kept for the process (integer objects never change), so that grids, values
    // and counts of small numbers allocate nothing; beyond that range a new autoreleased one.
    static engine::Integer* integerObject(int value);

    // "a", "a,b" and "a,b,c" in decimal.
    static engine::String* generateMapKey(int a);
    static engine::String* generateMapKey(int a, int b);
    static engine::String* generateMapKey(int a, int b, int c);

    // Pads with the placeholder (or the filler) up to the index, then stores the object there,
    // replacing what was at it; none stores the padding. Negative indices and none arrays are
    // ignored. The array grows to index + 1: callers bound the index.
    static void safeArrayInsertObject(engine::Array* array, engine::Object* object, int index);
    static void safeArrayInsertObject(engine::Array* array, engine::Object* object, int index, engine::Object* filler);
    // The element, or none when outside the array or a placeholder.
    static engine::Object* safeArrayObjectAtIndex(const engine::Array* array, int index);
    // Pads until both indices exist, then swaps the two elements.
    static void safeArraySwitchObjects(engine::Array* array, int a, int b);
    static void safeArraySwitchObjects(engine::Array* array, int a, int b, engine::Object* filler);

    // New autoreleased arrays; none for none.
    static engine::Array* duplicateArray(const engine::Array* array);
    static engine::Array* reversedArray(const engine::Array* array);

    // False when either is none (both too); integer objects compare by number, others by their
    // own equality.
    static bool isObjectsEqual(const engine::Object* a, const engine::Object* b);
    // True for two nones; else same count and equal elements.
    static bool isArrayEqualToArray(const engine::Array* a, const engine::Array* b);
    static bool isArrayEqualToArrayReversed(const engine::Array* a, const engine::Array* b);
    // Whether a (read forwards or backwards) matches the head or the tail of b; an absent or empty
    // a always matches, a none or shorter b never does.
    static bool isArrayHeadOfArray(const engine::Array* a, const engine::Array* b);
    static bool isArrayTailOfArray(const engine::Array* a, const engine::Array* b);
    static bool isArrayHeadOfArrayReversed(const engine::Array* a, const engine::Array* b);
    static bool isArrayTailOfArrayReversed(const engine::Array* a, const engine::Array* b);
    // Any of the four above.
    static bool isArrayTrailingArray(const engine::Array* a, const engine::Array* b);
    // The first element equal to the object; none if there is none.
    static engine::Object* findArrayEqualObject(const engine::Array* array, const engine::Object* object);

    // A new autoreleased array of integer objects, ascending; empty for none.
    static engine::Array* createArrayFromIndexSet(const ZTGenModelIntSet* set);
    // Whether an integer object of the array holds the value.
    static bool isArrayOfIntsHasValue(const engine::Array* array, int value);

    // Fills the byte table of set-bit counts; later calls do nothing.
    static void initBitsCountingTable();
    // Set bits of the 32-bit value.
    static int countSetBits(uint32_t value);

private:
    // Whether a, read forwards or backwards, matches b from bOffset on (b holds enough elements).
    static bool isArrayMatching(const engine::Array* a, const engine::Array* b, int bOffset, bool reversed);
    // The shared guards of the head and tail tests.
    static bool isArrayPart(const engine::Array* a, const engine::Array* b, bool tail, bool reversed);
    static void padArray(engine::Array* array, int index, engine::Object* filler);

    static unsigned char bitsCountTable[256];
};
