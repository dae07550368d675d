// The shell tests' application is the product of their executables.
#include "ShellApplication.h"

#include "kelvo/ZTKelPuzzleFactory.h"

bool ShellApplication::didFinishLaunching()
{
    ZTKelPuzzleFactory::initSharedFactory();
    return GenericApplication::didFinishLaunching();
}

GenericApplication* createApplication()
{
    return new ShellApplication();
}
