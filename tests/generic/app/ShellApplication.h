// The application of the shell's tests: the generic application with the bridges factory and a
// test board that counts its re-layouts, and the generic dark overlay (alpha 25).
#pragma once

#include "generic/app/GenericApplication.h"
#include "generic/gui/board/TestBoard.h"

class CountingBoard : public TestBoard {
public:
    static CountingBoard* create() { return engine::createObject<CountingBoard>(); }
    void rotateBoardToOrientation() override
    {
        ++rotations;
        TestBoard::rotateBoardToOrientation();
    }
    int rotations = 0;
};

class ShellApplication : public GenericApplication {
public:
    bool didFinishLaunching() override;
    ZTGenGuiBoard* createGuiBoard() override { return CountingBoard::create(); }
};
