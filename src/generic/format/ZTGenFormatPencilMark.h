// ZTGenFormatPencilMark: reader and writer of a pencil mark element: a cell index and its marks
// as a token list. Depends on pugixml and the engine's arrays.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatPencilMark : public engine::Object {
public:
    static ZTGenFormatPencilMark* create() { return engine::autoreleased(new ZTGenFormatPencilMark()); }

    virtual int getIndex() const { return index_; }
    virtual void setIndex(int index) { index_ = index; }
    // String tokens as read; string or integer objects may be added before writing.
    virtual engine::Array* getMarks() const { return marks_; }
    // Needs index; the text (maybe empty) gives the marks.
    virtual engine::Result fromXML(const pugi::xml_node& node);
    // Attribute index, then the marks as text.
    virtual void toXML(pugi::xml_node node) const;

private:
    int index_ = -1;
    engine::RefPtr<engine::Array> marks_ = engine::Array::create();
};
