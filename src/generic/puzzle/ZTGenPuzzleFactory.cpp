// ZTGenPuzzleFactory: the shared slot, which holds its own reference for the process.
#include "generic/puzzle/ZTGenPuzzleFactory.h"

namespace {
engine::RefPtr<ZTGenPuzzleFactory>& sharedFactory()
{
    static engine::RefPtr<ZTGenPuzzleFactory> factory;
    return factory;
}
}  // namespace

void ZTGenPuzzleFactory::setSharedFactory(ZTGenPuzzleFactory* factory)
{
    sharedFactory() = factory;
}

ZTGenPuzzleFactory* ZTGenPuzzleFactory::getSharedFactory()
{
    return sharedFactory().get();
}
