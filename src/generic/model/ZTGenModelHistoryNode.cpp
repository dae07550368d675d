// ZTGenModelHistoryNode: the data type and its "dataType" attribute.
#include "generic/model/ZTGenModelHistoryNode.h"

#include "generic/format/ZTGenFormatUtils.h"

namespace {

// Keeps a history entry's data type as a string object and carries it to and from the "dataType"
// attribute of an XML element. A node gets its type from init or from initWithCoder;
// encodeWithCoder writes that type out again and hasDataType checks it against plain text.
const char* const sourceId = "generic/model/ZTGenModelHistoryNode";

}  // namespace

ZTGenModelHistoryNode* ZTGenModelHistoryNode::create(const std::string& dataType)
{
    return engine::createObject<ZTGenModelHistoryNode>(dataType);
}

ZTGenModelHistoryNode::~ZTGenModelHistoryNode() = default;

engine::String* ZTGenModelHistoryNode::getDataType() const
{
    return dataType;
}

bool ZTGenModelHistoryNode::init(const std::string& type)
{
    dataType = engine::String::create(type);
    return true;
}

engine::Result ZTGenModelHistoryNode::initWithCoder(const pugi::xml_node& element)
{
    pugi::xml_attribute attribute = element.attribute("dataType");
    engine::Result read;
    if (!attribute)
        read = ZTGenFormatUtils::missing(sourceId, "dataType", "initWithCoder");
    // A missing attribute is an empty pugixml handle whose as_string() gives "", so this also
    // works after the failure above and replaces an earlier type.
    dataType = engine::String::create(attribute.as_string());
    return read;
}

void ZTGenModelHistoryNode::encodeWithCoder(pugi::xml_node& element) const
{
    // append_attribute does not look for an attribute of the same name, so an element should be
    // encoded into once only.
    element.append_attribute("dataType") = dataType ? dataType->c_str() : "";
}

bool ZTGenModelHistoryNode::hasDataType(const char* type) const
{
    return dataType ? dataType->text() == type : *type == '\0';
}
