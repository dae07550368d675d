// An open puzzle for model tests that read the puzzle's header, play time or data directory: a
// puzzle file with only a header, opened through a factory that makes documents but no board.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "generic/format/ZTGenFormatPuzzle.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "generic/puzzle/ZTGenPuzzleFactory.h"
#include "support/PuzzleFile.h"

class DocumentsFactory : public ZTGenPuzzleFactory {
public:
    ZTGenModelBoard* createModelBoard() override { return nullptr; }
    ZTGenFormatPuzzle* createFormatPuzzle() override { return ZTGenFormatPuzzle::create(); }
    ZTGenFormatSave* createFormatSave() override { return ZTGenFormatSave::create(); }
};

// Writes "pzf.xml" into the directory and opens it as the puzzle with id family + variant +
// "0042" (variant ""), no save.
inline ZTGenPuzzle* openPuzzle(const std::string& directory, const char* family)
{
    const std::string pzf = directory + "/pzf.xml";
    EXPECT_TRUE(engine::FileUtils::shared().writeFileAtomically(pzf, PuzzleFile::header(family, "").text()));
    ZTGenPuzzleFactory::setSharedFactory(engine::autoreleased(new DocumentsFactory()));
    return ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams::create(engine::String::create(family + std::string("0042")),
                                                             engine::String::create(pzf), nullptr,
                                                             engine::String::create("v"), 1, 0));
}

// Closes the open puzzle (the main-puzzle pointer holds the one reference) and the factory.
inline void closePuzzle()
{
    ZTGenPuzzle::closePuzzle();
    ZTGenPuzzleFactory::setSharedFactory(nullptr);
}
