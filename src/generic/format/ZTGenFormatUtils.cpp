// ZTGenFormatUtils.
#include "generic/format/ZTGenFormatUtils.h"

#include <cctype>

#include "generic/host/ZTAppUtils.h"

namespace {

const char* const tokenSeparator = " ";

}  // namespace

bool ZTGenFormatUtils::fail(engine::String** error, const char* source, const char* missing)
{
    if (error)
        *error = engine::String::createWithFormat("%s::%s: %s empty", source, "fromXML", missing);
    return false;
}

int ZTGenFormatUtils::readInt(const pugi::xml_attribute& attribute, int fallback)
{
    const char* text = attribute.value();
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '+' || *text == '-')
        ++text;
    return std::isdigit(static_cast<unsigned char>(*text)) ? attribute.as_int() : fallback;
}

engine::Array* ZTGenFormatUtils::readTokens(const pugi::xml_node& node)
{
    return ZTAppUtils::stringComponentsSeparatedByString(node.text().get(), tokenSeparator);
}

void ZTGenFormatUtils::writeTokens(pugi::xml_node node, const engine::Array* tokens)
{
    node.append_child(pugi::node_pcdata).set_value(ZTAppUtils::arrayComponentsJoinedByString(tokens, tokenSeparator)->c_str());
}
