// ZTGenFormatGrid: reads and writes the rows.
#include "generic/format/ZTGenFormatGrid.h"

#include <vector>

#include "generic/format/ZTGenFormatUtils.h"

bool ZTGenFormatGrid::fromXML(const pugi::xml_node& node, engine::String** error)
{
    // A row number outside 0..count cannot be an insert position; keeping the row in file order
    // keeps its cells rather than losing them.
    std::vector<ZTGenFormatUtils::Placement> rows;
    bool ok = true;
    for (pugi::xml_node child : node.children("row")) {
        ZTGenFormatRow* row = ZTGenFormatRow::create();
        ok = row->fromXML(child, error);
        if (!ok)
            break;
        rows.push_back({row, row->getY()});
    }
    ZTGenFormatUtils::insertInTurn(rows_, rows);
    return ok;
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
