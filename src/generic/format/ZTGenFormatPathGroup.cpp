// ZTGenFormatPathGroup: reads and writes the path children in document order.
#include "generic/format/ZTGenFormatPathGroup.h"

#include "generic/format/ZTGenFormatPath.h"

bool ZTGenFormatPathGroup::fromXML(const pugi::xml_node& node, engine::String** error)
{
    paths_ = engine::Array::create();
    for (pugi::xml_node child = node.child("path"); child; child = child.next_sibling("path")) {
        ZTGenFormatPath* path = ZTGenFormatPath::create();
        if (!path->fromXML(child, error))
            return false;
        paths_->addObject(path);
    }
    return true;
}

void ZTGenFormatPathGroup::toXML(pugi::xml_node node) const
{
    for (engine::Object* path : *paths_)
        static_cast<ZTGenFormatPath*>(path)->toXML(node.append_child("path"));
}
