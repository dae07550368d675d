// ZTGenFormatCode: the puzzle's code (header/code): family, variant and model texts.
// On pugixml and the engine's string objects.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatCode : public engine::Object {
public:
    static ZTGenFormatCode* create() { return engine::autoreleased(new ZTGenFormatCode()); }

    virtual engine::String* getFamily() const { return family_; }
    virtual engine::String* getVariant() const { return variant_; }
    virtual engine::String* getModel() const { return model_; }
    // All three attributes are required; a failed read leaves the previous values.
    virtual engine::Result fromXML(const pugi::xml_node& node);

private:
    engine::RefPtr<engine::String> family_;
    engine::RefPtr<engine::String> variant_;
    engine::RefPtr<engine::String> model_;
};
