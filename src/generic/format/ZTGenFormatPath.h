// ZTGenFormatPath: reader and writer of a path element: an id, a colour id and the cells as a
// token list. Depends on pugixml and the engine's arrays.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatPath : public engine::Object {
public:
    static ZTGenFormatPath* create() { return engine::autoreleased(new ZTGenFormatPath()); }

    virtual int getId() const { return id_; }
    virtual void setId(int id) { id_ = id; }
    virtual int getColorId() const { return colorId_; }
    virtual void setColorId(int colorId) { colorId_ = colorId; }
    // Tokens: string objects as read, string or integer objects when set.
    virtual engine::Array* getCells() const { return cells_; }
    // Keeps the new list; none leaves an empty one.
    virtual void setCells(engine::Array* cells) { cells_ = cells ? cells : engine::Array::create(); }
    // Needs color; id is optional; the text (maybe empty) gives the cells.
    virtual engine::Result fromXML(const pugi::xml_node& node);
    // Attributes color and id, then the cells as text.
    virtual void toXML(pugi::xml_node node) const;

private:
    int id_ = -1;
    int colorId_ = -1;
    engine::RefPtr<engine::Array> cells_ = engine::Array::create();
};
