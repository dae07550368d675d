// The display revision: one counter for the engine's single thread.
#include "engine/render/DisplayRevision.h"

namespace engine {
namespace DisplayRevision {
namespace {

uint64_t revision = 0;

}  // namespace

void bump()
{
    ++revision;
}

uint64_t current()
{
    return revision;
}

}  // namespace DisplayRevision
}  // namespace engine
