// The per-frame autorelease pool: the scene manager drains it after every frame; tests drain it
// by hand. Objects autoreleased while the pool drains are released in the same drain.
#pragma once

#include <vector>

namespace engine {

class Object;

class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Object* object);
    // Gives back every pending reference, including those added while draining.
    void drain();
    int pendingCount() const { return static_cast<int>(pending_.size()); }

private:
    std::vector<Object*> pending_;
};

}  // namespace engine
