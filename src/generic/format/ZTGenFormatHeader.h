// ZTGenFormatHeader: the puzzle file's header: identity texts, format version, code, display name,
// difficulty and the named properties. On pugixml (with XPath) and the engine's containers.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Dictionary.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"
#include "generic/format/ZTGenFormatCode.h"
#include "generic/format/ZTGenFormatVersion.h"

class ZTGenFormatHeader : public engine::Object {
public:
    static ZTGenFormatHeader* create() { return engine::autoreleased(new ZTGenFormatHeader()); }

    virtual engine::String* getGuid() const { return guid_; }
    virtual engine::String* getSerialNumber() const { return serialNumber_; }
    // The display name: the text property named "name".
    virtual engine::String* getName() const { return name_; }
    virtual engine::String* getBuilderVersion() const { return builderVersion_; }
    virtual engine::String* getCreationDate() const { return creationDate_; }
    virtual ZTGenFormatVersion* getFormatVersion() const { return formatVersion_; }
    virtual ZTGenFormatCode* getCode() const { return code_; }
    // The value of the first numeric property named "difficulty"; 0 until read.
    virtual int getDifficulty() const { return difficulty_; }
    // Property name to an integer object (numeric) or a string object (text).
    virtual engine::Dictionary* getProperties() const { return properties_; }
    // The level's name for levels 1 to 7; otherwise a new empty string.
    virtual engine::String* getDifficultyName() const;
    // Fails only when the format version or the code fails.
    virtual engine::Result fromXML(const pugi::xml_node& node);

private:
    engine::RefPtr<engine::String> guid_;
    engine::RefPtr<engine::String> serialNumber_;
    engine::RefPtr<engine::String> name_;
    engine::RefPtr<engine::String> builderVersion_;
    engine::RefPtr<engine::String> creationDate_;
    engine::RefPtr<ZTGenFormatVersion> formatVersion_;
    engine::RefPtr<ZTGenFormatCode> code_;
    int difficulty_ = 0;
    engine::RefPtr<engine::Dictionary> properties_;
};
