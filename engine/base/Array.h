// Object arrays: an ordered list of counted objects, each retained while it is in the array.
// Indices are ints; an index outside the array is answered with none or ignored, never trusted.
#pragma once

#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Array : public Object {
public:
    static Array* create();
    static Array* createWithCapacity(int capacity);
    // A new array with the same elements in the same order; an empty one for none.
    static Array* createWithArray(const Array* other);
    ~Array() override;

    int count() const { return static_cast<int>(objects_.size()); }
    // The element, or none when the index is outside the array.
    Object* objectAtIndex(int index) const;
    Object* lastObject() const;

    // Appends; none is ignored.
    void addObject(Object* object);
    void addObjectsFromArray(const Array* other);
    // Inserts before the index (0..count); ignored when outside or none.
    void insertObject(Object* object, int index);
    // Replaces the element at the index; ignored when outside or none.
    void replaceObjectAtIndex(int index, Object* object);
    void removeObjectAtIndex(int index);
    // Removes the first element that is this very object.
    void removeObject(const Object* object);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectsAtIndex(int a, int b);
    void reverseObjects();

    // Position of this very object, or -1.
    int indexOfObject(const Object* object) const;

    std::vector<Object*>::const_iterator begin() const { return objects_.begin(); }
    std::vector<Object*>::const_iterator end() const { return objects_.end(); }

private:
    bool isIndex(int index) const { return index >= 0 && index < count(); }

    std::vector<Object*> objects_;
};

}  // namespace engine
