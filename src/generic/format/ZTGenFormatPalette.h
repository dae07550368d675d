// ZTGenFormatPalette: reader of a palette element: its declared size and its colours, each
// placed at the list position its id names. Depends on ZTGenFormatColor.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatPalette : public engine::Object {
public:
    static ZTGenFormatPalette* create() { return engine::autoreleased(new ZTGenFormatPalette()); }

    virtual int getSize() const { return size_; }
    // ZTGenFormatColor objects.
    virtual engine::Array* getColors() const { return colors_; }
    // Needs size and readable colours. Each colour is inserted at the position of its id, which
    // must lie within the colours read so far; that and a size other than the number of colours
    // fail without a message.
    virtual engine::Result fromXML(const pugi::xml_node& node);

private:
    int size_ = 0;
    engine::RefPtr<engine::Array> colors_ = engine::Array::create();
};
