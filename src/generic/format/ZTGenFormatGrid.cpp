// ZTGenFormatGrid: reads and writes the rows.
#include "generic/format/ZTGenFormatGrid.h"

#include <vector>

#include "generic/format/ZTGenFormatUtils.h"

engine::Result ZTGenFormatGrid::fromXML(const pugi::xml_node& node)
{
    // A row number outside 0..count cannot be an insert position; keeping the row in file order
    // keeps its cells rather than losing them.
    std::vector<ZTGenFormatUtils::Placement> rows;
    engine::Result read;
    for (pugi::xml_node child : node.children("row")) {
        ZTGenFormatRow* row = ZTGenFormatRow::create();
        read = row->fromXML(child);
        if (!read)
            break;
        rows.push_back({row, row->getY()});
    }
    ZTGenFormatUtils::insertInTurn(rows_, rows);
    return read;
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
