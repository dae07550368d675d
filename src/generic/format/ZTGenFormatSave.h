// ZTGenFormatSave: the genre-independent save document: which puzzle it belongs to, its time
// stamps, the play time and the solved flag. Genre saves derive from it. On pugixml.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatSave : public engine::Object {
public:
    static ZTGenFormatSave* create() { return engine::autoreleased(new ZTGenFormatSave()); }

    virtual engine::String* getFirstSave() const { return firstSave_; }
    virtual void setFirstSave(engine::String* text) { firstSave_ = text; }
    virtual engine::String* getLastSave() const { return lastSave_; }
    virtual void setLastSave(engine::String* text) { lastSave_ = text; }
    virtual engine::String* getFamilyRef() const { return familyRef_; }
    virtual void setFamilyRef(engine::String* text) { familyRef_ = text; }
    virtual engine::String* getVariantRef() const { return variantRef_; }
    virtual void setVariantRef(engine::String* text) { variantRef_ = text; }
    virtual engine::String* getMemberRef() const { return memberRef_; }
    virtual void setMemberRef(engine::String* text) { memberRef_ = text; }
    // Compared with the puzzle file's serial number to tell whether the save belongs to it.
    virtual engine::String* getSerial() const { return serial_; }
    virtual void setSerial(engine::String* text) { serial_ = text; }
    // Play time in seconds.
    virtual int getTotal() const { return total_; }
    virtual void setTotal(int total) { total_ = total; }
    virtual bool getSolved() const { return solved_; }
    virtual void setSolved(bool solved) { solved_ = solved; }
    // Given the save's root element (any name); an empty element is no save and succeeds.
    virtual engine::Result fromXML(const pugi::xml_node& node);
    // Fills the root element: the header, then an empty "data".
    virtual bool toXML(pugi::xml_node node);

private:
    engine::RefPtr<engine::String> firstSave_;
    engine::RefPtr<engine::String> lastSave_;
    engine::RefPtr<engine::String> familyRef_;
    engine::RefPtr<engine::String> variantRef_;
    engine::RefPtr<engine::String> memberRef_;
    engine::RefPtr<engine::String> serial_;
    int total_ = 0;
    bool solved_ = false;
};
