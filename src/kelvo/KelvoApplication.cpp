// KelvoApplication, and the product's application maker.
#include "kelvo/KelvoApplication.h"

#include "kelvo/ZTKelGuiBoard.h"
#include "kelvo/ZTKelPuzzleFactory.h"

// Fits the generic application to the bridges game: the factory goes in before the base launch
// runs, since a puzzle opened without one gets no reader or board.
KelvoApplication::KelvoApplication()
{
    darkOverlayAlpha = -1;
}

bool KelvoApplication::didFinishLaunching()
{
    ZTKelPuzzleFactory::initSharedFactory();
    return GenericApplication::didFinishLaunching();
}

ZTGenGuiBoard* KelvoApplication::createGuiBoard()
{
    return ZTKelGuiBoard::create();
}

GenericApplication* createApplication()
{
    return new KelvoApplication();
}
