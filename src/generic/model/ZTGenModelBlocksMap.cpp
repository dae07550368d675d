// ZTGenModelBlocksMap and its builder: the blocks in insertion order, their indices by type and
// their keys, kept side by side.
#include "generic/model/ZTGenModelBlocksMap.h"

#include <algorithm>

#include "generic/format/ZTGenFormatBlock.h"
#include "generic/model/ZTGenModelIntSet.h"

namespace {

// Keeps sum blocks findable by position and by type. addBlock appends the block and its key to two
// parallel arrays and records their shared position in the index set of the block's type; the
// queries only read these containers. init must run first, because it creates the containers that
// the other methods use without a check. Nothing here removes a block, so an index stays valid
// once given.
std::string typeOf(const ZTGenFormatBlock* block)
{
    return block->getType() ? block->getType()->text() : std::string();
}

}  // namespace

bool ZTGenModelBlocksMap::init()
{
    blocks_ = engine::Array::create();
    indicesByType_ = engine::Dictionary::create();
    keys_ = engine::Array::create();
    return true;
}

ZTGenModelIntSet* ZTGenModelBlocksMap::blocksByType(const std::string& type) const
{
    // Hands out a copy, so a caller that changes the set leaves the stored one as it was.
    return ZTGenModelIntSet::create(static_cast<ZTGenModelIntSet*>(indicesByType_->objectForKey(type)));
}

ZTGenFormatBlock* ZTGenModelBlocksMap::blockByIndex(int index) const
{
    return static_cast<ZTGenFormatBlock*>(blocks_->objectAtIndex(index));
}

engine::Array* ZTGenModelBlocksMap::blockCellsByIndex(int index) const
{
    ZTGenFormatBlock* block = blockByIndex(index);
    return block ? block->getCells() : nullptr;
}

int ZTGenModelBlocksMap::blockLenghtByIndex(int index) const
{
    engine::Array* cells = blockCellsByIndex(index);
    return cells ? cells->count() : 0;
}

int ZTGenModelBlocksMap::blockSumByIndex(int index) const
{
    ZTGenFormatBlock* block = blockByIndex(index);
    return block ? block->getSum() : 0;
}

engine::String* ZTGenModelBlocksMap::blockKeyByIndex(int index) const
{
    return static_cast<engine::String*>(keys_->objectAtIndex(index));
}

void ZTGenModelMutableBlocksMap::addBlock(ZTGenFormatBlock* block)
{
    if (!block)
        return;
    // Read before the append, so it is the place the block is about to take: 2 for the third
    // block.
    const int index = blocks_->count();
    blocks_->addObject(block);
    const std::string type = typeOf(block);
    auto* indices = static_cast<ZTGenModelIntSet*>(indicesByType_->objectForKey(type));
    if (!indices) {
        indices = ZTGenModelIntSet::create();
        indicesByType_->setObject(indices, type);
    }
    indices->addValue(index);
    keys_->addObject(engine::String::createWithFormat("%d,%d,%s", block->getX(), block->getY(), type.c_str()));
    // Must follow the append, since the length is looked up through the new index.
    longestBlock_ = std::max(longestBlock_, blockLenghtByIndex(index));
}
