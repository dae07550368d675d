// ZTGenFormatDifficulty: the table of level names.
#include "generic/format/ZTGenFormatDifficulty.h"

#include "engine/base/Value.h"

// Builds the table once, in a static initialiser, and retains it so that it outlives the
// autoreleased creation. The position in the list is the level, so the order matters.
engine::Array* ZTGenFormatDifficulty::getNames()
{
    static engine::Array* names = [] {
        engine::Array* table = engine::Array::create();
        for (const char* name :
             {"Not available", "Ultra easy", "Very easy", "Easy", "Medium", "Medium plus", "Hard", "Very hard"})
            table->addObject(engine::String::create(name));
        table->retain();
        return table;
    }();
    return names;
}
