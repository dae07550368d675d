// The window size.
#include "engine/platform/Window.h"

namespace engine {
namespace {
SizeF currentSize;
}  // namespace

SizeF windowSize()
{
    return currentSize;
}

void setWindowSize(SizeF size)
{
    currentSize = size;
}

}  // namespace engine
