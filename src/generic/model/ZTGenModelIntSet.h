// ZTGenModelIntSet: an ascending set of distinct ints (bridge and island index sets), with its
// bit-mask and decimal-digit encodings. Depends on the engine's counted objects and arrays.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Object.h"

class ZTGenModelIntSet : public engine::Object {
public:
    using const_iterator = std::vector<int>::const_iterator;
    using const_reverse_iterator = std::vector<int>::const_reverse_iterator;

    static ZTGenModelIntSet* create();
    static ZTGenModelIntSet* create(int value);
    // A set with the values of another; empty for none.
    static ZTGenModelIntSet* create(const ZTGenModelIntSet* set);
    // Bit numbers 0..30 set in the mask; bit 31 is ignored.
    static ZTGenModelIntSet* createFromIntegerMask(int mask);
    // The non-zero decimal digits of the number (1305 gives {1, 3, 5}); none for a negative one.
    static ZTGenModelIntSet* createFromDecimalIntegerMask(int number);
    // String objects add their atoi value, integer objects their number; other kinds are skipped.
    static ZTGenModelIntSet* createFromArray(const engine::Array* array);

    bool init() { return true; }
    bool init(int value);
    bool init(const ZTGenModelIntSet* set);

    // Identity: only this very set is equal (use isEqualToSet for contents).
    bool isEqual(const Object* other) const override;

    // New sets owned by the caller; both are the same.
    ZTGenModelIntSet* copy() const;
    ZTGenModelIntSet* mutableCopy() const;

    void addValue(int value);
    void addValues(const ZTGenModelIntSet* set);
    void removeValue(int value);
    void removeValues(const ZTGenModelIntSet* set);
    void removeAllValues() { values_.clear(); }
    bool containsValue(int value) const;
    // True when every value of the other set is here (also for none or an empty set).
    bool containsValues(const ZTGenModelIntSet* set) const;
    int count() const { return static_cast<int>(values_.size()); }
    // The i-th smallest value; -1 outside 0..count()-1.
    int valueAtIndex(int index) const;
    int firstValue() const { return valueAtIndex(0); }
    bool isEqualToSet(const ZTGenModelIntSet* set) const;

    // Sum of 1 << v; -1 when a value lies outside 0..30.
    int integerMask() const;
    // The values as decimal digits, smallest value first ({1, 3, 5} gives 135); wraps around on
    // sets too long for an int.
    int decimalIntegerMask() const;

    // A new autoreleased array of integer objects, ascending.
    engine::Array* array() const;
    // "[1,3,5]"; "[]" when empty.
    std::string description() const;

    const_iterator begin() const { return values_.begin(); }
    const_iterator end() const { return values_.end(); }
    const_reverse_iterator rbegin() const { return values_.rbegin(); }
    const_reverse_iterator rend() const { return values_.rend(); }

private:
    // Ascending and distinct. Most sets hold a few values (the bridges of a cell or an island),
    // so one block for all of them, where a tree made one node a value.
    std::vector<int> values_;
};
