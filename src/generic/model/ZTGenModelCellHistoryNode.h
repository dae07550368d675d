// ZTGenModelCellHistoryNode: one recorded value change of the board (cell index, value before and
// after, an optional XML attachment kept through ZTGenObjectXml).
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "generic/model/ZTGenModelHistoryNode.h"

class ZTGenObjectXml;

// The data type of every change the board records.
extern const char* const HISTORY_CELL_CHANGE;

class ZTGenModelCellHistoryNode : public ZTGenModelHistoryNode {
public:
    // A node with a type only: no cell (-2147483648), no values.
    static ZTGenModelCellHistoryNode* create(const std::string& dataType);
    static ZTGenModelCellHistoryNode* create(const std::string& dataType, int cellIndex, engine::Object* fromValue,
                                             engine::Object* toValue, ZTGenObjectXml* data);
    // The data type "default".
    static ZTGenModelCellHistoryNode* create(int cellIndex, engine::Object* fromValue, engine::Object* toValue,
                                             ZTGenObjectXml* data);
    ZTGenModelCellHistoryNode();
    ~ZTGenModelCellHistoryNode() override;

    // Also forgets the cell and both values.
    bool init(const std::string& dataType) override;
    // Missing numbers read as 0 and fail naming the first; a "data" child becomes the attachment.
    engine::Result initWithCoder(const pugi::xml_node& element) override;
    void encodeWithCoder(pugi::xml_node& element) const override;

    virtual int getCellIndex() const;
    virtual engine::Object* getFromValue() const;
    virtual engine::Object* getToValue() const;
    virtual ZTGenObjectXml* getData() const;
    virtual bool init(const std::string& dataType, int cellIndex, engine::Object* fromValue, engine::Object* toValue,
                      ZTGenObjectXml* data);

private:
    int cellIndex;
    engine::RefPtr<engine::Object> fromValue;
    engine::RefPtr<engine::Object> toValue;
    engine::RefPtr<ZTGenObjectXml> data;
};
