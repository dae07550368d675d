// Reference counting and the autorelease pool.
#include "engine/base/Object.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"

namespace engine {

// Counts each object's references and defers releases through one shared pool, which gives back
// one reference per entry when drained.
Object::~Object()
{
    --liveCount_;
}

void Object::retain()
{
    ++references_;
}

void Object::release()
{
    if (--references_ == 0)
        delete this;
}

Object* Object::autorelease()
{
    AutoreleasePool::shared().add(this);
    return this;
}

bool Object::isEqual(const Object* other) const
{
    return this == other;
}

void Object::update(float) {}

AutoreleasePool& AutoreleasePool::shared()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Object* object)
{
    pending_.push_back(object);
}

void AutoreleasePool::drain()
{
    while (!pending_.empty()) {
        std::vector<Object*> batch;
        // Releasing may destroy objects that autorelease others; those land in the emptied list,
        // not the one being walked, and the outer loop takes them next.
        batch.swap(pending_);
        for (Object* object : batch)
            object->release();
    }
}

}  // namespace engine
