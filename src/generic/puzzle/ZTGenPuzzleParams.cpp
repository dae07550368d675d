// ZTGenPuzzleParams: construction.
#include "generic/puzzle/ZTGenPuzzleParams.h"

// Stores the six values unchecked in a new autoreleased object. Its RefPtr fields hold the
// strings, so a caller that keeps the object past the pool's drain must retain it.
ZTGenPuzzleParams* ZTGenPuzzleParams::create(engine::String* puzzleId, engine::String* pzfPath,
                                             engine::String* savePath, engine::String* volumeId, int volumeSize,
                                             int puzzleIndex)
{
    auto* params = engine::autoreleased(new ZTGenPuzzleParams());
    params->puzzleId_ = puzzleId;
    params->pzfPath_ = pzfPath;
    params->savePath_ = savePath;
    params->volumeId_ = volumeId;
    params->volumeSize_ = volumeSize;
    params->puzzleIndex_ = puzzleIndex;
    return params;
}
