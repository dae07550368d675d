// ZTKelFormatPuzzle: the root reader of a bridges puzzle file: the header, then the bridges data.
// On ZTGenFormatPuzzle and ZTKelFormatData.
#pragma once

#include "engine/base/Result.h"
#include "generic/format/ZTGenFormatPuzzle.h"
#include "kelvo/ZTKelFormatData.h"

class ZTKelFormatPuzzle : public ZTGenFormatPuzzle {
public:
    static ZTKelFormatPuzzle* create() { return engine::autoreleased(new ZTKelFormatPuzzle()); }
    ZTKelFormatPuzzle() { data_ = ZTKelFormatData::create(); }

    // Requires the header and the child "data".
    engine::Result fromXML(const pugi::xml_node& node) override;
};
