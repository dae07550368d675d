// ZTKelFormatPuzzle: reads the header and the data element.
#include "kelvo/ZTKelFormatPuzzle.h"

#include "generic/format/ZTGenFormatUtils.h"

// Reads the generic header first, then passes the child "data" to the data object made in the
// constructor; the first failure is returned.
engine::Result ZTKelFormatPuzzle::fromXML(const pugi::xml_node& node)
{
    if (engine::Result read = ZTGenFormatPuzzle::fromXML(node); !read)
        return read;
    pugi::xml_node data = node.child("data");
    if (!data)
        return ZTGenFormatUtils::missing("kelvo/ZTKelFormatPuzzle", "data");
    return data_->fromXML(data);
}
