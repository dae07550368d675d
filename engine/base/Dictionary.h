// Dictionaries of counted objects keyed by string (Dictionary) or by int (IntDictionary).
// Keys iterate in ascending order; a value is retained while it is stored.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

template <class Key>
class BasicDictionary : public Object {
public:
    static BasicDictionary* create() { return autoreleased(new BasicDictionary()); }
    ~BasicDictionary() override { removeAllObjects(); }

    int count() const { return static_cast<int>(objects_.size()); }
    // Stores the object under the key, replacing (and releasing) an earlier one; none is ignored.
    void setObject(Object* object, const Key& key)
    {
        if (!object)
            return;
        object->retain();
        auto found = objects_.find(key);
        if (found == objects_.end()) {
            objects_.emplace(key, object);
        } else {
            Object* old = found->second;
            found->second = object;
            old->release();
        }
    }
    Object* objectForKey(const Key& key) const
    {
        auto found = objects_.find(key);
        return found == objects_.end() ? nullptr : found->second;
    }
    void removeObjectForKey(const Key& key)
    {
        auto found = objects_.find(key);
        if (found == objects_.end())
            return;
        Object* old = found->second;
        objects_.erase(found);
        old->release();
    }
    void removeAllObjects()
    {
        std::map<Key, Object*> old;
        old.swap(objects_);
        for (auto& entry : old)
            entry.second->release();
    }
    std::vector<Key> allKeys() const
    {
        std::vector<Key> keys;
        keys.reserve(objects_.size());
        for (auto& entry : objects_)
            keys.push_back(entry.first);
        return keys;
    }

    typename std::map<Key, Object*>::const_iterator begin() const { return objects_.begin(); }
    typename std::map<Key, Object*>::const_iterator end() const { return objects_.end(); }

private:
    std::map<Key, Object*> objects_;
};

using Dictionary = BasicDictionary<std::string>;
using IntDictionary = BasicDictionary<int>;

}  // namespace engine
