// ZTGenModelHistoryNode: one entry of the change history, told apart by its data type; as a
// bare node it is a group marker. Reads and writes itself as a "node" element (pugixml).
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/base/Object.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenModelHistoryNode : public engine::Object {
public:
    static ZTGenModelHistoryNode* create(const std::string& dataType);
    ~ZTGenModelHistoryNode() override;

    // None until init or initWithCoder ran.
    virtual engine::String* getDataType() const;
    virtual bool init(const std::string& dataType);
    // Reads "dataType"; fails naming it when it is missing (the type is then empty).
    virtual engine::Result initWithCoder(const pugi::xml_node& element);
    virtual void encodeWithCoder(pugi::xml_node& element) const;

    // Data types compare as text; a node without a type matches nothing but the empty text.
    bool hasDataType(const char* type) const;

protected:
    engine::RefPtr<engine::String> dataType;
};
