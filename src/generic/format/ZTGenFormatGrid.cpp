// ZTGenFormatGrid: reads and writes the rows.
#include "generic/format/ZTGenFormatGrid.h"

bool ZTGenFormatGrid::fromXML(const pugi::xml_node& node, engine::String** error)
{
    for (pugi::xml_node child : node.children("row")) {
        ZTGenFormatRow* row = ZTGenFormatRow::create();
        if (!row->fromXML(child, error))
            return false;
        // A row number outside 0..count cannot be an insert position; keeping the row in file
        // order keeps its cells rather than losing them.
        int y = row->getY();
        rows_->insertObject(row, y >= 0 && y <= rows_->count() ? y : rows_->count());
    }
    return true;
}

bool ZTGenFormatGrid::toXML(pugi::xml_node node)
{
    for (int i = 0; i < rows_->count(); ++i) {
        auto* row = static_cast<ZTGenFormatRow*>(rows_->objectAtIndex(i));
        row->setY(i);
        row->toXML(node.append_child("row"));
    }
    return true;
}
