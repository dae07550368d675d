// The bookkeeping shared by the scheduler and the action manager: records (a timer, a running
// action) that belong to a target, a paused flag per target, and iteration that survives records
// being added and removed, or targets being destroyed, while it runs.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Object;

// Record needs the members `const Object* owner` and `bool removed`.
template <class Record>
class TargetRecords {
public:
    using Pointer = std::shared_ptr<Record>;

    // Adds a record; a target's paused flag is set when it gets its first record and kept after.
    void add(Pointer record, bool paused)
    {
        pausedTargets_.emplace(record->owner, paused);
        records_.push_back(std::move(record));
    }
    // Marks the record removed, so a running iteration skips it, and forgets it.
    void remove(const Pointer& record)
    {
        record->removed = true;
        records_.erase(std::remove(records_.begin(), records_.end(), record), records_.end());
        if (std::none_of(records_.begin(), records_.end(), [&](const Pointer& r) { return r->owner == record->owner; }))
            pausedTargets_.erase(record->owner);
    }
    // The first live record of the target that matches, or none.
    template <class Match>
    Pointer find(const Object* owner, Match match) const
    {
        for (const Pointer& record : records_)
            if (record->owner == owner && match(*record))
                return record;
        return nullptr;
    }
    std::vector<Pointer> recordsOf(const Object* owner) const
    {
        std::vector<Pointer> found;
        for (const Pointer& record : records_)
            if (record->owner == owner)
                found.push_back(record);
        return found;
    }
    // A copy to iterate over: records added meanwhile are not in it, removed ones are marked.
    std::vector<Pointer> snapshot() const { return records_; }

    // Whether a record belongs to a target that is not paused.
    bool hasActive() const
    {
        return std::any_of(records_.begin(), records_.end(), [&](const Pointer& r) { return !isPaused(r->owner); });
    }

    bool isPaused(const Object* owner) const
    {
        auto found = pausedTargets_.find(owner);
        return found != pausedTargets_.end() && found->second;
    }
    // Only for a target that has records; a new target takes the flag its first record brings.
    void setPaused(const Object* owner, bool paused)
    {
        auto found = pausedTargets_.find(owner);
        if (found != pausedTargets_.end())
            found->second = paused;
    }

private:
    std::vector<Pointer> records_;
    std::map<const Object*, bool> pausedTargets_;
};

}  // namespace engine
