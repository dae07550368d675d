// ZTGenFormatBlock: reader of a block element: a typed group of cells with a sum and a position.
// Depends on pugixml and the engine's values.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatBlock : public engine::Object {
public:
    static ZTGenFormatBlock* create() { return engine::autoreleased(new ZTGenFormatBlock()); }
    // x * 4 + y * 4096, plus 1 for the type "column"; wraps for coordinates beyond any grid.
    static int blockIdWith(int x, int y, const std::string& type);

    // None until read.
    virtual engine::String* getType() const { return type_; }
    virtual int getSum() const { return sum_; }
    virtual int getX() const { return x_; }
    virtual int getY() const { return y_; }
    // String tokens; none until read.
    virtual engine::Array* getCells() const { return cells_; }
    // Needs the type and a non-empty text; sum (or, without it, value), x and y are optional.
    virtual engine::Result fromXML(const pugi::xml_node& node);
    virtual std::string description() const;

    int blockId() const;

private:
    engine::RefPtr<engine::String> type_;
    int sum_ = -1;
    int x_ = -1;
    int y_ = -1;
    engine::RefPtr<engine::Array> cells_;
};
