// ZTGenModelUpdateNotification: construction; it keeps its name, sender and values for as long
// as an observer keeps it.
#include "generic/model/ZTGenModelUpdateNotification.h"

// Builds the event object that carries a name, a sender, a cell index and two values. The short
// create fills in -1 and nulls and hands over to the long one, so both kinds are stored by the
// same init.
ZTGenModelUpdateNotification* ZTGenModelUpdateNotification::create(const std::string& name, engine::Object* sender)
{
    return create(name, sender, -1, nullptr, nullptr);
}

ZTGenModelUpdateNotification* ZTGenModelUpdateNotification::create(const std::string& name, engine::Object* sender,
                                                                   int cellIndex, engine::Object* oldValue,
                                                                   engine::Object* newValue)
{
    return engine::createObject<ZTGenModelUpdateNotification>(name, sender, cellIndex, oldValue, newValue);
}

bool ZTGenModelUpdateNotification::init(const std::string& name, engine::Object* sender, int cellIndex,
                                        engine::Object* oldValue, engine::Object* newValue)
{
    name_ = engine::String::create(name);
    // This is a counted reference, so a sender that stored its own notification would keep itself
    // alive.
    sender_ = sender;
    cellIndex_ = cellIndex;
    oldValue_ = oldValue;
    newValue_ = newValue;
    return true;
}
