// Counted objects: the ownership model of every engine, model, document and view object.
// An object starts with one reference held by its creator; autorelease hands that reference
// to the autorelease pool, which gives it back at the end of the frame.
#pragma once

#include <new>
#include <utility>

namespace engine {

class Object {
public:
    Object() { ++liveCount_; }
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain();
    // Destroys the object when the last reference goes.
    void release();
    // Hands one reference to the autorelease pool; returns this for chaining.
    Object* autorelease();
    unsigned retainCount() const { return references_; }

    // Identity unless a value class compares contents.
    virtual bool isEqual(const Object* other) const;
    // Per-frame hook for objects the scheduler drives.
    virtual void update(float delta);

    // Objects made and not yet destroyed, in the whole process: a soak's measure of leaks.
    static long getLiveCount() { return liveCount_; }

private:
    unsigned references_ = 1;
    static inline long liveCount_ = 0;
};

// The usual way to make an object: construct, init(args...), autorelease.
// Gives none (and frees the object) when init fails.
template <class T, class... Args>
T* createObject(Args&&... args)
{
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Autoreleases an object that needs no init step.
template <class T>
T* autoreleased(T* object)
{
    if (object)
        object->autorelease();
    return object;
}

// Holds one reference for as long as it lives; a member or local that must keep an object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ~RefPtr() { if (object_) object_->release(); }
    // Takes over the reference that a new object starts with, instead of adding one.
    static RefPtr adopt(T* created)
    {
        RefPtr held;
        held.object_ = created;
        return held;
    }

    RefPtr& operator=(T* object) { reset(object); return *this; }
    RefPtr& operator=(const RefPtr& other) { reset(other.object_); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = object_;
            object_ = other.object_;
            other.object_ = nullptr;
            if (old) old->release();
        }
        return *this;
    }

    // Retains the new object before releasing the old one, so self-assignment is safe.
    void reset(T* object = nullptr)
    {
        if (object) object->retain();
        T* old = object_;
        object_ = object;
        if (old) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

// As createObject, but the handle holds the only reference: no autorelease pool keeps the object
// beyond it. None (and the object freed) when init fails.
template <class T, class... Args>
RefPtr<T> makeObject(Args&&... args)
{
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...))
        return RefPtr<T>::adopt(object);
    delete object;
    return RefPtr<T>();
}

}  // namespace engine
