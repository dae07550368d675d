// The notification centre. A post walks a snapshot of the observers registered when it began;
// removal clears an observer's active flag, so the snapshot skips it even mid-post.
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared()
{
    // Never destroyed: when the process exits, a host's engine thread may still be posting.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::addObserver(Object* target, const std::string& name, Handler handler, Object* sender)
{
    if (!target || !handler || isObserving(target, name))
        return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler), sender, true}));
}

void NotificationCenter::postNotification(const std::string& name, Object* object)
{
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (auto& observer : observers_)
        if (observer->name == name)
            snapshot.push_back(observer);
    if (snapshot.empty())
        return;
    RefPtr<Object> keep(object);
    for (auto& observer : snapshot) {
        if (!observer->active || (observer->sender && observer->sender != object))
            continue;
        // A copy, because the handler may remove its own registration while it runs.
        Handler handler = observer->handler;
        handler(object);
    }
}

void NotificationCenter::removeObserver(Object* target, const std::string& name)
{
    auto found = std::find_if(observers_.begin(), observers_.end(),
                              [&](auto& observer) { return observer->target == target && observer->name == name; });
    if (found == observers_.end())
        return;
    (*found)->active = false;
    observers_.erase(found);
}

int NotificationCenter::removeAllObservers(Object* target)
{
    int removed = 0;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](auto& observer) {
                                        if (observer->target != target)
                                            return false;
                                        observer->active = false;
                                        ++removed;
                                        return true;
                                    }),
                     observers_.end());
    return removed;
}

bool NotificationCenter::isObserving(const Object* target, const std::string& name) const
{
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](auto& observer) { return observer->target == target && observer->name == name; });
}

int NotificationCenter::observerCount(const std::string& name) const
{
    return static_cast<int>(std::count_if(observers_.begin(), observers_.end(),
                                          [&](auto& observer) { return observer->name == name; }));
}

}  // namespace engine
