// ZTKelPuzzleFactory: the three bridges objects of an open puzzle.
#include "kelvo/ZTKelPuzzleFactory.h"

#include "kelvo/ZTKelFormatPuzzle.h"
#include "kelvo/ZTKelFormatSave.h"
#include "kelvo/ZTKelModelBoard.h"

ZTGenModelBoard* ZTKelPuzzleFactory::createModelBoard()
{
    return ZTKelModelBoard::create();
}

ZTGenFormatPuzzle* ZTKelPuzzleFactory::createFormatPuzzle()
{
    return ZTKelFormatPuzzle::create();
}

ZTGenFormatSave* ZTKelPuzzleFactory::createFormatSave()
{
    return ZTKelFormatSave::create();
}

void ZTKelPuzzleFactory::initSharedFactory()
{
    // Puts this factory in the shared place, so that code asking the shared factory gets the
    // bridges board, puzzle and save through the generic types, without naming the bridges
    // classes.
    setSharedFactory(engine::autoreleased(new ZTKelPuzzleFactory()));
}
