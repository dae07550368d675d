// ZTGenFormatVersion: the puzzle file's format version (header/formatVersion), read and kept.
// On pugixml and the engine's counted objects.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatVersion : public engine::Object {
public:
    static ZTGenFormatVersion* create() { return engine::autoreleased(new ZTGenFormatVersion()); }

    // Both attributes are required; the first missing one is named in the failure.
    virtual engine::Result fromXML(const pugi::xml_node& node);

    int getMajor() const { return major_; }
    int getMinor() const { return minor_; }

private:
    int major_ = 0;
    int minor_ = 0;
};
