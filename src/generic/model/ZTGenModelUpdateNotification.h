// ZTGenModelUpdateNotification: the object posted with every model event and the closing event:
// the event's name, its sender, the changed cell and the values before and after.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/base/Value.h"

class ZTGenModelUpdateNotification : public engine::Object {
public:
    // No cell (-1) and no values.
    static ZTGenModelUpdateNotification* create(const std::string& name, engine::Object* sender);
    static ZTGenModelUpdateNotification* create(const std::string& name, engine::Object* sender, int cellIndex,
                                                engine::Object* oldValue, engine::Object* newValue);

    bool init(const std::string& name, engine::Object* sender, int cellIndex, engine::Object* oldValue,
              engine::Object* newValue);

    virtual engine::String* getName() const { return name_; }
    virtual engine::Object* getSender() const { return sender_; }
    // The changed value cell (a grid cell for selection events); -1 when the event has none.
    virtual int getCellIndex() const { return cellIndex_; }
    virtual engine::Object* getOldValue() const { return oldValue_; }
    virtual engine::Object* getNewValue() const { return newValue_; }

private:
    engine::RefPtr<engine::String> name_;
    engine::RefPtr<engine::Object> sender_;
    int cellIndex_ = -1;
    engine::RefPtr<engine::Object> oldValue_;
    engine::RefPtr<engine::Object> newValue_;
};
