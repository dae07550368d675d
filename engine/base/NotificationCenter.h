// The notification centre: observers register a handler for an event name and are called
// synchronously, in registration order, with the posted object. Observers may register and
// unregister (themselves, others, or a whole target being destroyed) during a post: an observer
// removed during a post is not called any more, one added during a post is first called by the
// next post.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class NotificationCenter {
public:
    using Handler = std::function<void(Object*)>;

    static NotificationCenter& shared();

    // Registers target's handler for the name. With a sender, only posts of that very object
    // reach it. A target observes a name once; a second registration for the same name is ignored.
    void addObserver(Object* target, const std::string& name, Handler handler, Object* sender = nullptr);
    template <class T>
    void addObserver(T* target, void (T::*method)(Object*), const std::string& name, Object* sender = nullptr)
    {
        addObserver(static_cast<Object*>(target), name, [target, method](Object* object) { (target->*method)(object); },
                    sender);
    }

    // The posted object is retained while the observers run.
    void postNotification(const std::string& name, Object* object = nullptr);
    void removeObserver(Object* target, const std::string& name);
    // Returns how many registrations were removed.
    int removeAllObservers(Object* target);
    bool isObserving(const Object* target, const std::string& name) const;
    int observerCount(const std::string& name) const;

private:
    struct Observer {
        Object* target;
        std::string name;
        Handler handler;
        Object* sender;
        bool active;
    };

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
