// ZTKelFormatSave: reads and writes the built bridges.
#include "kelvo/ZTKelFormatSave.h"

#include "generic/format/ZTGenFormatUtils.h"
#include "generic/host/ZTAppUtils.h"

namespace {
// Reads and writes the built bridges inside the generic save, whose own part comes first in both
// directions.
const char* const source = "kelvo/ZTKelFormatSave";
}

engine::Result ZTKelFormatSave::fromXML(const pugi::xml_node& node)
{
    // A null node counts as success and leaves the list as it was.
    if (!node)
        return engine::Result::success();
    if (engine::Result read = ZTGenFormatSave::fromXML(node); !read)
        return read;
    pugi::xml_node data = node.child("data");
    if (!data)
        return ZTGenFormatUtils::missing(source, "data");
    pugi::xml_node solution = data.child("solution");
    if (!solution)
        return ZTGenFormatUtils::missing(source, "solution");
    solution_ = ZTGenFormatUtils::tokensOf(solution);
    return engine::Result::success();
}

bool ZTKelFormatSave::toXML(pugi::xml_node node)
{
    ZTGenFormatSave::toXML(node);
    if (getSolved())
        return true;
    engine::String* text = ZTAppUtils::arrayComponentsJoinedByString(solution_, " ");
    // In pugixml a null node ignores these calls, so without a "data" child the result is false.
    return node.child("data").append_child("solution").append_child(pugi::node_pcdata).set_value(text->c_str());
}
