// ZTKelPuzzleFactory: the bridges product factory: the bridges board model, puzzle-file reader
// and save document for the open puzzle. Installed once at launch, before any puzzle opens.
#pragma once

#include "generic/puzzle/ZTGenPuzzleFactory.h"

class ZTKelPuzzleFactory : public ZTGenPuzzleFactory {
public:
    // A ZTKelModelBoard, a ZTKelFormatPuzzle, a ZTKelFormatSave; each new and autoreleased.
    ZTGenModelBoard* createModelBoard() override;
    ZTGenFormatPuzzle* createFormatPuzzle() override;
    ZTGenFormatSave* createFormatSave() override;

    // Makes one factory and installs it as the shared one, which keeps the only reference.
    static void initSharedFactory();
};
