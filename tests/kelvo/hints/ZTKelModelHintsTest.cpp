// The hints on the bridges model: on the samples and on generated puzzles of every difficulty,
// each hint's bridge set through the model's own move path until the board is solved, every hint
// agreeing with the solution; with the player's mistakes on the board, those come first.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/base/AutoreleasePool.h"
#include "generic/model/ZTGenModelPosition.h"
#include "kelvo/ZTKelFormatData.h"
#include "kelvo/ZTKelFormatSave.h"
#include "kelvo/ZTKelModelBoard.h"
#include "kelvo/ZTKelModelHints.h"

namespace {

using Kind = HintStep::Kind;

// Every puzzle file the test plays: the samples, then the generated volumes.
std::vector<std::string> puzzleFiles()
{
    std::vector<std::string> files;
    for (const char* folder : {KELVO_SAMPLE_DIR, KELVO_HINT_VOLUMES})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.path().string().size() > 8 && entry.path().string().substr(entry.path().string().size() - 8) == ".pzf.xml")
                files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

class ZTKelModelHintsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }

    // The board of the puzzle file; its header's difficulty goes to the levels seen.
    ZTKelModelBoard* open(const std::string& path)
    {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_file(path.c_str())) << path;
        difficulty = document.select_node("//header/properties/numeric[@name='difficulty']").node().attribute("value").as_int();
        levels.insert(difficulty);
        ZTKelFormatData* data = ZTKelFormatData::create();
        engine::Result read = data->fromXML(document.child("puzzle").child("data"));
        EXPECT_TRUE(read) << path << ": " << read.message();
        ZTKelModelBoard* board = ZTKelModelBoard::create();
        EXPECT_TRUE(board->init(data, ZTKelFormatSave::create())) << path;
        return board;
    }

    // Plays hints from the board as it stands until it is solved; the number of hints. Every hint
    // names a bridge to change, agrees with the solution, and has words.
    int playHints(ZTKelModelBoard* board, const ZTKelModelHints& hints, const std::string& name, bool wrongFirst)
    {
        int played = 0, focusRow = 0, focusCol = 0;
        bool wrongOver = !wrongFirst;
        while (!board->getIsSolved()) {
            const HintStep step = hints.find(focusRow, focusCol);
            const int bridge = step.candidate;
            EXPECT_NE(step.kind, Kind::none) << name << ": a hint is missing before the end";
            EXPECT_NE(step.kind, Kind::noSolution) << name;
            // Up to many trials a unique puzzle is solved by deduction; one that needs guessing may
            // come to a bridge no bounded deduction settles, whose hint is then the solution's value.
            if (difficulty < 6) {
                EXPECT_NE(step.kind, Kind::solution) << name << ": a unique puzzle is solved by deduction";
            }
            if (bridge < 0 || step.kind == Kind::none || step.kind == Kind::noSolution || played > 4000)
                return -1;
            EXPECT_FALSE(hints.text(step).empty()) << name;
            if (step.kind == Kind::wrongBridge) {
                EXPECT_FALSE(wrongOver) << name << ": a wrong bridge after other hints";
                EXPECT_GT(board->bridgeCurrent(bridge), board->bridgeSolution(bridge)) << name;
            } else {
                wrongOver = true;
                EXPECT_GT(step.lo, board->bridgeCurrent(bridge)) << name;
                EXPECT_LE(step.lo, board->bridgeSolution(bridge)) << name << ": " << hints.text(step);
                EXPECT_GE(step.hi, board->bridgeSolution(bridge)) << name;
            }
            board->setBridgeCurrent(bridge, step.lo);
            ZTGenModelPosition* place = board->getCellPosition(step.island);
            focusRow = place->getRow();
            focusCol = place->getCol();
            ++played;
        }
        EXPECT_EQ(hints.find(0, 0).kind, Kind::none) << name;
        return played;
    }

    std::set<int> levels;
    int difficulty = 0;  // of the puzzle opened last, as its header gives it
};

TEST_F(ZTKelModelHintsTest, HintsAloneSolveTheSamplesAndGeneratedPuzzlesOfEveryDifficulty)
{
    const std::vector<std::string> files = puzzleFiles();
    // Three samples and two puzzles of each of ten volumes.
    ASSERT_GE(files.size(), 3u + 2 * 10);
    for (const std::string& file : files) {
        ZTKelModelBoard* board = open(file);
        const auto hints = ZTKelModelHints::create(board);
        ASSERT_TRUE(hints) << file;
        EXPECT_GT(playHints(board, *hints, file, false), 0) << file;
        EXPECT_TRUE(board->getIsSolved()) << file;
        engine::AutoreleasePool::shared().drain();
    }
    // Every grade the volumes asked for, from island counts to guessing; the header gives the
    // grade measured.
    for (int level : {1, 2, 3, 4, 5, 7})
        EXPECT_TRUE(levels.count(level)) << "no puzzle of difficulty " << level;
}

TEST_F(ZTKelModelHintsTest, WrongBridgesComeFirstEveryTimeUntilNoneIsLeft)
{
    for (const std::string& file : puzzleFiles()) {
        ZTKelModelBoard* board = open(file);
        const auto hints = ZTKelModelHints::create(board);
        ASSERT_TRUE(hints) << file;
        // A line more than the solution wherever the move rule lets the player put one.
        int wrong = 0;
        for (int bridge = 0; bridge < board->getBridgesMap()->getBridgesCount(); ++bridge)
            if (board->bridgeSolution(bridge) < 2 && board->canBridge(bridge)) {
                board->setBridgeCurrent(bridge, board->bridgeSolution(bridge) + 1);
                ++wrong;
            }
        ASSERT_GT(wrong, 0) << file;
        EXPECT_EQ(board->getErrorsInPuzzle(), wrong) << file;
        EXPECT_GT(playHints(board, *hints, file, true), wrong) << file;
        engine::AutoreleasePool::shared().drain();
    }
}

}  // namespace
