// ZTGenModelBlocksMap: an index of sum blocks read from puzzle files, by insertion index and by
// block type; ZTGenModelMutableBlocksMap builds it. Depends on ZTGenFormatBlock and ZTGenModelIntSet.
#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Value.h"

class ZTGenFormatBlock;
class ZTGenModelIntSet;

class ZTGenModelBlocksMap : public engine::Object {
public:
    bool init();

    // A new set of the indices of the blocks of that type; empty for a type never added.
    ZTGenModelIntSet* blocksByType(const std::string& type) const;
    // The queries by index answer none or 0 for an index out of range.
    ZTGenFormatBlock* blockByIndex(int index) const;
    engine::Array* blockCellsByIndex(int index) const;
    int blockLenghtByIndex(int index) const;
    int blockSumByIndex(int index) const;
    // "x,y,type" of the block.
    engine::String* blockKeyByIndex(int index) const;
    // The largest cell count of the blocks added.
    int getLongestBlock() const { return longestBlock_; }

protected:
    engine::RefPtr<engine::Array> blocks_;
    // Type -> ZTGenModelIntSet of indices.
    engine::RefPtr<engine::Dictionary> indicesByType_;
    engine::RefPtr<engine::Array> keys_;
    int longestBlock_ = 0;
};

class ZTGenModelMutableBlocksMap : public ZTGenModelBlocksMap {
public:
    static ZTGenModelMutableBlocksMap* create() { return engine::createObject<ZTGenModelMutableBlocksMap>(); }

    // Appends the block under the next index; none is ignored.
    void addBlock(ZTGenFormatBlock* block);
};
