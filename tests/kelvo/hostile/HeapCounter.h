// HeapCounter: the heap the process holds, counted in a replaced global operator new and in
// pugixml's allocation functions: the bytes held now and the most held since the last reset. A
// test executable that links HeapCounter.cpp counts every allocation of its process.
#pragma once

#include <cstddef>

namespace HeapCounter {

size_t held();
size_t peak();
// The peak starts again from what is held now.
void resetPeak();

}  // namespace HeapCounter
