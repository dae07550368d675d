// ZTGenPuzzleFactory: makes the genre's board model and document readers for the open puzzle.
// One product factory is installed process-wide before the first puzzle opens.
#pragma once

#include "engine/base/Object.h"

class ZTGenFormatPuzzle;
class ZTGenFormatSave;
class ZTGenModelBoard;

class ZTGenPuzzleFactory : public engine::Object {
public:
    // Each returns a new autoreleased object.
    virtual ZTGenModelBoard* createModelBoard() = 0;
    virtual ZTGenFormatPuzzle* createFormatPuzzle() = 0;
    virtual ZTGenFormatSave* createFormatSave() = 0;

    // Retains the new factory and releases the old one; none uninstalls.
    static void setSharedFactory(ZTGenPuzzleFactory* factory);
    static ZTGenPuzzleFactory* getSharedFactory();
};
