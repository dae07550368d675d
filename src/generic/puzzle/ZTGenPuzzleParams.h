// ZTGenPuzzleParams: the request to open one puzzle: the host's ids, the two document paths and
// the volume facts. Unchanged after creation. On the engine's string objects.
#pragma once

#include "engine/base/Value.h"

class ZTGenPuzzleParams : public engine::Object {
public:
    // Any string may be none (the save path usually is not). Note: size before index.
    static ZTGenPuzzleParams* create(engine::String* puzzleId, engine::String* pzfPath, engine::String* savePath,
                                     engine::String* volumeId, int volumeSize, int puzzleIndex);

    // The host's identifier of the puzzle, the key of its data directory.
    virtual engine::String* getPuzzleId() const { return puzzleId_; }
    virtual engine::String* getPzfPath() const { return pzfPath_; }
    virtual engine::String* getSavePath() const { return savePath_; }
    virtual engine::String* getVolumeId() const { return volumeId_; }
    // Puzzles in the volume.
    virtual int getVolumeSize() const { return volumeSize_; }
    // Position of the puzzle within the volume.
    virtual int getPuzzleIndex() const { return puzzleIndex_; }

private:
    engine::RefPtr<engine::String> puzzleId_;
    engine::RefPtr<engine::String> pzfPath_;
    engine::RefPtr<engine::String> savePath_;
    engine::RefPtr<engine::String> volumeId_;
    int volumeSize_ = 0;
    int puzzleIndex_ = -1;
};
