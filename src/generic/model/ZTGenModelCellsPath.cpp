// ZTGenModelCellsPath: the cells as integer objects (string tokens are read as numbers); a
// position outside the path answers noCell.
#include "generic/model/ZTGenModelCellsPath.h"

#include <climits>

#include "engine/base/Value.h"

// Keeps an ordered run of cell numbers with a colour and answers what lies at its ends or beside a
// cell. Creation copies the given list into an array of the path's own, which concat and reverse
// rely on to leave their sources unchanged. Ends and neighbours are read through cellAt, so they
// share noCell as the answer when there is no such cell.
const int ZTGenModelCellsPath::noCell = INT_MIN;

ZTGenModelCellsPath* ZTGenModelCellsPath::create(uint32_t color)
{
    return create(color, nullptr);
}

ZTGenModelCellsPath* ZTGenModelCellsPath::create(uint32_t color, const engine::Array* cells)
{
    return engine::createObject<ZTGenModelCellsPath>(color, cells);
}

bool ZTGenModelCellsPath::init(uint32_t color, const engine::Array* cells)
{
    color_ = color;
    cells_ = engine::Array::create();
    if (!cells)
        return true;
    for (engine::Object* element : *cells) {
        // The Integer object itself is shared with the source list; a string token gets a new one.
        if (auto* integer = dynamic_cast<engine::Integer*>(element))
            cells_->addObject(integer);
        else if (auto* string = dynamic_cast<engine::String*>(element))
            insertTailCell(string->intValue());
    }
    return true;
}

ZTGenModelCellsPath* ZTGenModelCellsPath::concat(const ZTGenModelCellsPath* path) const
{
    ZTGenModelCellsPath* joined = create(getColor(), cells_);
    if (path)
        joined->cells_->addObjectsFromArray(path->cells_);
    return joined;
}

ZTGenModelCellsPath* ZTGenModelCellsPath::reverse() const
{
    ZTGenModelCellsPath* reversed = create(getColor(), cells_);
    reversed->cells_->reverseObjects();
    return reversed;
}

int ZTGenModelCellsPath::cellAt(int position) const
{
    auto* integer = dynamic_cast<engine::Integer*>(cells_->objectAtIndex(position));
    return integer ? integer->value() : noCell;
}

int ZTGenModelCellsPath::find(int cell, int from) const
{
    for (int position = from; position < getCount(); ++position) {
        if (cellAt(position) == cell)
            return position;
    }
    return -1;
}

int ZTGenModelCellsPath::getHead() const
{
    return cellAt(0);
}

int ZTGenModelCellsPath::getTail() const
{
    return cellAt(getCount() - 1);
}

void ZTGenModelCellsPath::insertHeadCell(int cell)
{
    cells_->insertObject(engine::Integer::create(cell), 0);
}

void ZTGenModelCellsPath::insertTailCell(int cell)
{
    cells_->addObject(engine::Integer::create(cell));
}

int ZTGenModelCellsPath::removeHeadCell()
{
    // The head has to be read before it is removed, since the next cell then moves to position 0.
    int head = getHead();
    cells_->removeObjectAtIndex(0);
    return head;
}

int ZTGenModelCellsPath::removeTailCell()
{
    int tail = getTail();
    cells_->removeLastObject();
    return tail;
}

int ZTGenModelCellsPath::next(int cell) const
{
    int position = find(cell, 0);
    // In the path 4, 7, 9, next(7) gives 9, while next(9) asks for position 3 and gets noCell.
    return position < 0 ? noCell : cellAt(position + 1);
}

int ZTGenModelCellsPath::prev(int cell) const
{
    // The search skips position 0, which has nothing before it. In a closed path 4, 7, 9, 4 this
    // makes prev(4) answer 9.
    int position = find(cell, 1);
    return position < 0 ? noCell : cellAt(position - 1);
}
