// Object arrays: a vector of retained pointers; every index is checked before it is used.
#include "engine/base/Array.h"

#include <algorithm>

namespace engine {

// Keeps an ordered list in which each slot owns one reference, so an object added twice is
// retained twice. Methods that add retain before storing the pointer; those that remove take it
// out of the vector before releasing it. The factories return autoreleased arrays, so a caller
// must retain one to keep it past the next pool drain.
Array* Array::create()
{
    return autoreleased(new Array());
}

Array* Array::createWithCapacity(int capacity)
{
    Array* array = new Array();
    if (capacity > 0)
        array->objects_.reserve(static_cast<size_t>(capacity));
    return autoreleased(array);
}

Array* Array::createWithArray(const Array* other)
{
    Array* array = create();
    array->addObjectsFromArray(other);
    return array;
}

Array::~Array()
{
    removeAllObjects();
}

Object* Array::objectAtIndex(int index) const
{
    return isIndex(index) ? objects_[static_cast<size_t>(index)] : nullptr;
}

Object* Array::lastObject() const
{
    return objects_.empty() ? nullptr : objects_.back();
}

void Array::addObject(Object* object)
{
    if (!object)
        return;
    object->retain();
    objects_.push_back(object);
}

void Array::addObjectsFromArray(const Array* other)
{
    // Appending an array to itself does nothing; the loop below would otherwise grow the vector it
    // is walking.
    if (!other || other == this)
        return;
    objects_.reserve(objects_.size() + other->objects_.size());
    for (Object* object : other->objects_)
        addObject(object);
}

void Array::insertObject(Object* object, int index)
{
    // An index equal to count() is allowed and appends: with 3 elements, 3 adds at the end and 4
    // is ignored.
    if (!object || index < 0 || index > count())
        return;
    object->retain();
    objects_.insert(objects_.begin() + index, object);
}

void Array::replaceObjectAtIndex(int index, Object* object)
{
    if (!object || !isIndex(index))
        return;
    // Retaining first matters when the new object is the old one, whose last reference could
    // otherwise go.
    object->retain();
    Object* old = objects_[static_cast<size_t>(index)];
    objects_[static_cast<size_t>(index)] = object;
    old->release();
}

void Array::removeObjectAtIndex(int index)
{
    if (!isIndex(index))
        return;
    Object* old = objects_[static_cast<size_t>(index)];
    objects_.erase(objects_.begin() + index);
    old->release();
}

void Array::removeObject(const Object* object)
{
    // An absent object gives -1, which the index check there ignores.
    removeObjectAtIndex(indexOfObject(object));
}

void Array::removeLastObject()
{
    // On an empty array this passes -1, so nothing happens.
    removeObjectAtIndex(count() - 1);
}

void Array::removeAllObjects()
{
    // Releasing may destroy objects whose destructors touch this array again.
    std::vector<Object*> old;
    old.swap(objects_);
    for (Object* object : old)
        object->release();
}

void Array::exchangeObjectsAtIndex(int a, int b)
{
    if (isIndex(a) && isIndex(b))
        std::swap(objects_[static_cast<size_t>(a)], objects_[static_cast<size_t>(b)]);
}

void Array::reverseObjects()
{
    // Only pointers move, so reference counts stay as they are.
    std::reverse(objects_.begin(), objects_.end());
}

int Array::indexOfObject(const Object* object) const
{
    auto found = std::find(objects_.begin(), objects_.end(), object);
    return found == objects_.end() || !object ? -1 : static_cast<int>(found - objects_.begin());
}

}  // namespace engine
