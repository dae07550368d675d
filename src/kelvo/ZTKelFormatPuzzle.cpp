// ZTKelFormatPuzzle: reads the header and the data element.
#include "kelvo/ZTKelFormatPuzzle.h"

#include "generic/format/ZTGenFormatUtils.h"

bool ZTKelFormatPuzzle::fromXML(const pugi::xml_node& node, engine::String** error)
{
    if (!ZTGenFormatPuzzle::fromXML(node, error))
        return false;
    pugi::xml_node data = node.child("data");
    if (!data)
        return ZTGenFormatUtils::missing(error, "kelvo/ZTKelFormatPuzzle", "data");
    return data_->fromXML(data, error);
}
