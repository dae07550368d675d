// KelvoApplication, and the product's application maker.
#include "kelvo/KelvoApplication.h"

#include "kelvo/ZTKelPuzzleFactory.h"

KelvoApplication::KelvoApplication()
{
    darkOverlayAlpha = -1;
}

bool KelvoApplication::didFinishLaunching()
{
    ZTKelPuzzleFactory::initSharedFactory();
    return GenericApplication::didFinishLaunching();
}

GenericApplication* createApplication()
{
    return new KelvoApplication();
}
