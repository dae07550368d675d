// ZTGenFormatUtils: error texts, element texts and token lists for the readers.
#include "generic/format/ZTGenFormatUtils.h"

#include "generic/host/ZTAppUtils.h"

bool ZTGenFormatUtils::missing(engine::String** error, const char* source, const char* name)
{
    if (error)
        *error = engine::String::createWithFormat("%s::%s: %s empty", source, "fromXML", name);
    return false;
}

bool ZTGenFormatUtils::hasAttributes(const pugi::xml_node& node, std::initializer_list<const char*> names,
                                     const char* source, engine::String** error)
{
    for (const char* name : names) {
        if (!node.attribute(name))
            return missing(error, source, name);
    }
    return true;
}

engine::String* ZTGenFormatUtils::textOf(const pugi::xml_node& node)
{
    return engine::String::create(node.text().get());
}

engine::String* ZTGenFormatUtils::textOf(const pugi::xml_attribute& attribute)
{
    return engine::String::create(attribute.value());
}

engine::Array* ZTGenFormatUtils::tokensOf(const pugi::xml_node& node)
{
    return ZTAppUtils::stringComponentsSeparatedByString(node.text().get(), " ");
}
