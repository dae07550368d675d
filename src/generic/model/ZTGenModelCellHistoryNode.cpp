// ZTGenModelCellHistoryNode: a value change and its "node" attributes and "data" child.
#include "generic/model/ZTGenModelCellHistoryNode.h"

#include <climits>

#include "generic/format/ZTGenFormatUtils.h"
#include "generic/format/ZTGenObjectXml.h"

// Holds one change of a cell's value and moves it to and from XML. The factories run init, whose
// short form clears the node before the long form fills it; a node read from a file is built bare
// and filled by initWithCoder instead. Values are kept as objects but written as whole numbers, so
// an absent value or one of another kind comes back as an Integer of 0.
const char* const HISTORY_CELL_CHANGE = "default";

namespace {

const char* const sourceId = "generic/model/ZTGenModelCellHistoryNode";

// Values are written as integers; anything else (a node made with a type only) as 0, the number
// a reader gives a missing value.
int storedNumber(const engine::Object* value)
{
    // dynamic_cast on a null pointer gives null, so a node without values takes the same way to 0.
    auto* integer = dynamic_cast<const engine::Integer*>(value);
    return integer ? integer->value() : 0;
}

}  // namespace

ZTGenModelCellHistoryNode* ZTGenModelCellHistoryNode::create(const std::string& dataType)
{
    return engine::createObject<ZTGenModelCellHistoryNode>(dataType);
}

ZTGenModelCellHistoryNode* ZTGenModelCellHistoryNode::create(const std::string& dataType, int cellIndex,
                                                             engine::Object* fromValue, engine::Object* toValue,
                                                             ZTGenObjectXml* data)
{
    return engine::createObject<ZTGenModelCellHistoryNode>(dataType, cellIndex, fromValue, toValue, data);
}

ZTGenModelCellHistoryNode* ZTGenModelCellHistoryNode::create(int cellIndex, engine::Object* fromValue,
                                                             engine::Object* toValue, ZTGenObjectXml* data)
{
    return create(HISTORY_CELL_CHANGE, cellIndex, fromValue, toValue, data);
}

ZTGenModelCellHistoryNode::ZTGenModelCellHistoryNode() : cellIndex(INT_MIN) {}

ZTGenModelCellHistoryNode::~ZTGenModelCellHistoryNode() = default;

bool ZTGenModelCellHistoryNode::init(const std::string& type)
{
    cellIndex = INT_MIN;
    fromValue = nullptr;
    toValue = nullptr;
    data = nullptr;
    return ZTGenModelHistoryNode::init(type);
}

bool ZTGenModelCellHistoryNode::init(const std::string& type, int index, engine::Object* from, engine::Object* to,
                                     ZTGenObjectXml* attachment)
{
    // The clearing has to come first: run after the assignments, it would wipe them.
    if (!init(type))
        return false;
    cellIndex = index;
    fromValue = from;
    toValue = to;
    data = attachment;
    return true;
}

engine::Result ZTGenModelCellHistoryNode::initWithCoder(const pugi::xml_node& element)
{
    engine::Result read = ZTGenModelHistoryNode::initWithCoder(element);
    if (!read)
        return read;
    int numbers[3] = {};
    const char* const names[3] = {"cellIndex", "fromValue", "toValue"};
    for (int i = 0; i < 3; ++i) {
        pugi::xml_attribute attribute = element.attribute(names[i]);
        // Testing read keeps the first failure while the loop still fills the rest. With fromValue
        // and toValue both missing, the result names fromValue and both become 0.
        if (!attribute && read)
            read = ZTGenFormatUtils::missing(sourceId, names[i], "initWithCoder");
        numbers[i] = attribute.as_int();
    }
    cellIndex = numbers[0];
    fromValue = engine::Integer::create(numbers[1]);
    toValue = engine::Integer::create(numbers[2]);
    // Without a data child the earlier attachment is left in place, which is null on a new node.
    if (pugi::xml_node fragment = element.child("data"))
        data = ZTGenObjectXml::create(fragment);
    // A failure can come back with the fields already filled, so callers must look at the result;
    // ZTGenModelHistory drops such a node.
    return read;
}

void ZTGenModelCellHistoryNode::encodeWithCoder(pugi::xml_node& element) const
{
    ZTGenModelHistoryNode::encodeWithCoder(element);
    element.append_attribute("cellIndex") = cellIndex;
    element.append_attribute("fromValue") = storedNumber(fromValue);
    element.append_attribute("toValue") = storedNumber(toValue);
    // Without an attachment no data child is written here, so a new node reading this back keeps
    // none.
    if (data) {
        pugi::xml_node fragment = element.append_child("data");
        data->copyToXmlNode(fragment);
    }
}

int ZTGenModelCellHistoryNode::getCellIndex() const
{
    return cellIndex;
}

engine::Object* ZTGenModelCellHistoryNode::getFromValue() const
{
    return fromValue;
}

engine::Object* ZTGenModelCellHistoryNode::getToValue() const
{
    return toValue;
}

ZTGenObjectXml* ZTGenModelCellHistoryNode::getData() const
{
    return data;
}
