// ZTGenFormatPuzzle: the root reader of a puzzle file: the header here, the data element in the
// genre subclass, which creates its own data object. On pugixml and the engine's counted objects.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Result.h"
#include "engine/base/Value.h"
#include "generic/format/ZTGenFormatData.h"
#include "generic/format/ZTGenFormatHeader.h"

class ZTGenFormatPuzzle : public engine::Object {
public:
    static ZTGenFormatPuzzle* create() { return engine::autoreleased(new ZTGenFormatPuzzle()); }

    // None in the generic reader.
    virtual ZTGenFormatData* getData() const { return data_; }
    virtual ZTGenFormatHeader* getHeader() const { return header_; }
    // Given the document's root element (any name); requires the child "header".
    virtual engine::Result fromXML(const pugi::xml_node& node);

protected:
    engine::RefPtr<ZTGenFormatData> data_;

private:
    engine::RefPtr<ZTGenFormatHeader> header_ = ZTGenFormatHeader::create();
};
