// PuzzleGenerator: grows a bridges puzzle towards a unique solution. It draws a random solution,
// then repairs the board where the solver's deductions stay open or a second solution appears,
// and steers the repairs towards the grade asked for. C++ standard library only, on the solver.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "kelvo/solver/BridgesSolver.h"
#include "kelvo/solver/IslandGrid.h"

// How the drawn solution looks; the defaults make boards like the samples.
struct PuzzleShape {
    int density = 20;        // islands per hundred cells that the drawn solution aims at
    int doubles = 30;        // the share of double bridges, in percent
    int longest = 0;         // the longest bridge in cells, 0 for half the longer side, at most 7
    bool symmetric = false;  // islands placed in pairs about the centre
};

struct GeneratedPuzzle {
    // A board whose solution the solver proved unique, islands in reading order.
    bool made = false;
    IslandGrid grid{0, 0};
    std::vector<Candidate> candidates;
    std::vector<int> solution;  // a value per candidate
    Grade grade;
    int repairs = 0;            // the repairs made on the drawn solution, kept or not
};

class PuzzleGenerator {
public:
    PuzzleGenerator(int width, int height, const PuzzleShape& shape, uint64_t seed);
    // The kept solver works on the kept board, which stays where it is.
    PuzzleGenerator(const PuzzleGenerator&) = delete;
    PuzzleGenerator& operator=(const PuzzleGenerator&) = delete;

    // A puzzle of the difficulty asked for (1 to 7), or of any when 0; not made when the
    // steering did not reach the difficulty. Once per generator: the puzzle takes its board.
    GeneratedPuzzle generate(int difficulty);

    // Draws from the first one on until one makes the puzzle (at most maxDraws), each with its
    // own seed from the volume's seed, the index and the draw; *draw tells which made it.
    static constexpr int maxDraws = 40;
    static GeneratedPuzzle make(int width, int height, const PuzzleShape& shape, int difficulty, uint64_t volumeSeed,
                                int index, int firstDraw, int* draw);

    // The seed of a volume's puzzle, from the volume's seed and the puzzle's index (and the
    // try, when an earlier one repeated a layout): the same however the volume is shared out.
    static uint64_t puzzleSeed(uint64_t volumeSeed, int index, int attempt);

private:
    struct Spot {
        int row;
        int col;
    };
    struct Bridge {
        int a;  // spots
        int b;
        int count;
    };
    // The board the solver sees, built from the spots and bridges.
    struct Board {
        IslandGrid grid{0, 0};
        std::vector<Candidate> candidates;
        std::vector<int> solution;
        std::vector<int> spotOfIsland;
    };

    // The board a round near the repairs solves: the islands of the candidates not known, their
    // numbers less the known bridges, no candidate that a known bridge crosses, and links fixed at
    // one bridge (their ends' numbers one more) joining the islands that known bridges join, so
    // that the connection rule stays that of the whole board with the known values taken.
    struct Region {
        IslandGrid grid{0, 0};
        std::vector<Candidate> candidates;  // the board's candidates kept, in order, then the links
        std::vector<int> solution;
        std::vector<int> known;  // 1 for the links, -1 for the others
        std::vector<int> onBoard;  // per candidate kept, its index on the board
    };

    void drawSolution();
    bool addBranch(int from, int direction, int length, int count);
    void closeLoops();
    // The board as it stands, kept from the last call and found again where the spots changed; it
    // holds until the next call.
    const Board& board();
    // Whether the kept board's islands stand where the spots do.
    bool sameLayout() const;
    // A solver of the board that board() last gave, knowing its solution: kept with the layout,
    // as building one walks the whole board.
    BridgesSolver& boardSolver();
    // Changes the board where candidate i stays open, so that it tells more (with newIslands, also
    // by placing an island); false when nothing could be changed there.
    bool repair(const Board& board, int candidate, bool newIslands);
    // Removes a clue at random (the opposite of a repair), at the spot when it is one; false when
    // the change was not possible.
    bool loosen(int near);
    // Repairs one candidate that the deductions just below the grade leave open; false when none.
    bool ease(const Grade& grade);
    // A spot where the deductions below the difficulty stay open, or -1.
    int hardSpot(int difficulty);
    // Orders grades by difficulty, then by the trials or guesses within it.
    static int hardness(const Grade& grade);
    // Groups of open candidates joined through their islands, in random order.
    std::vector<std::vector<int>> clusters(const Board& board, const std::vector<int>& open);
    // Repairs until the deductions of the tool's level leave at most keep groups open; false when
    // the repairs ran out. A board larger than a window is settled in windows first, and graded
    // by its last round (otherwise *graded has difficulty 0).
    bool repairUntil(int tool, size_t keep, Grade* graded);
    // The candidates one round leaves open, at the tool's level with the values given known: on
    // the region near the repairs when most of the board is known there, otherwise on the whole
    // board, which grading grades into *graded. False when the board fails.
    bool solveRound(const Board& current, int tool, const std::vector<int>& values, bool nearRepairs, bool grading,
                    std::vector<int>* open, Grade* graded);
    // The solution's value of each candidate closed (1 per candidate) that lies out of reach of
    // this round's repairs; -1 for the others. On the kept board.
    std::vector<int> knownAway(const std::vector<char>& closed);
    // Lists the kept board's candidates by the cells they run across and the islands they end on.
    void findLines();
    Region region(const Board& board, const std::vector<int>& known) const;
    // The solution's value of each candidate on a grid of lines, which parts the board into
    // windows settled each on its own; -1 for the others. The lines move with the round.
    std::vector<int> knownOnLines(const Board& board, int round) const;
    // A candidate by its first island's cell and its direction.
    int closedKey(const Island& a, const Island& b) const { return cellOf(a.row, a.col) * 2 + (a.row == b.row ? 0 : 1); }
    // One repair where a second solution differs: 1 when the board has one solution already, 0
    // when a repair was made, -1 when none could be (or the solver stopped).
    int separate();
    bool settleAmbiguity();
    Grade measure(bool trialsLikely);

    int cellOf(int row, int col) const { return row * width_ + col; }
    bool inside(int row, int col) const { return row >= 0 && row < height_ && col >= 0 && col < width_; }
    Spot mirror(Spot spot) const { return {height_ - 1 - spot.row, width_ - 1 - spot.col}; }
    int spotAt(int row, int col) const { return inside(row, col) ? spotAt_[cellOf(row, col)] : -1; }
    int addSpot(int row, int col);
    void rebuildCells();
    // Marks the cells between the bridge's islands as covered by the bridge given (-1: water).
    void cover(int bridge, int by);
    bool isClear(int row, int col) const { return inside(row, col) && spotAt_[cellOf(row, col)] < 0 && coveredBy_[cellOf(row, col)] < 0; }
    // A new island on a cell of the bridge, which becomes two bridges of its count.
    void splitBridge(int bridge, Spot at);
    int bridgeAt(int row, int col) const { return inside(row, col) ? coveredBy_[cellOf(row, col)] : -1; }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool chance(int percent) { return pick(100) < percent; }

    int width_;
    int height_;
    PuzzleShape shape_;
    std::mt19937_64 random_;
    std::vector<Spot> spots_;
    std::vector<Bridge> bridges_;
    std::vector<int> spotAt_;     // per cell, -1 for water
    std::vector<int> coveredBy_;  // per cell, the bridge across it or -1
    int repairs_ = 0;
    std::vector<int> touched_;    // the cells of the islands that repairs changed since the last round
    Board board_;
    std::unique_ptr<BridgesSolver> solver_;  // on board_, none until asked for after a new layout
    // The kept board's candidates: by closedKey; across and down each water cell; at each island,
    // on its four sides (the last two empty until knownAway asks). -1 for none.
    std::vector<int> candidateAt_;
    std::vector<int> lineAt_;
    std::vector<int> endsAt_;
};
