// ZTGenFormatPathGroup: reads and writes the path children in document order.
#include "generic/format/ZTGenFormatPathGroup.h"

#include "generic/format/ZTGenFormatPath.h"

// Builds one path object per child and stops at the first failure, with the paths read before it
// still in the list.
engine::Result ZTGenFormatPathGroup::fromXML(const pugi::xml_node& node)
{
    // A new array makes a second read replace the earlier paths instead of adding to them.
    paths_ = engine::Array::create();
    for (pugi::xml_node child = node.child("path"); child; child = child.next_sibling("path")) {
        ZTGenFormatPath* path = ZTGenFormatPath::create();
        if (engine::Result read = path->fromXML(child); !read)
            return read;
        paths_->addObject(path);
    }
    return engine::Result::success();
}

void ZTGenFormatPathGroup::toXML(pugi::xml_node node) const
{
    // The cast is unchecked, so the list must hold path objects only.
    for (engine::Object* path : *paths_)
        static_cast<ZTGenFormatPath*>(path)->toXML(node.append_child("path"));
}
