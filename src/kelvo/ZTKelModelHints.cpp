// ZTKelModelHints: the bridges board as the finder's islands and candidates, in the board's own
// numbering, so that a step's candidate is the board's bridge of that index.
#include "kelvo/ZTKelModelHints.h"

#include "generic/model/ZTGenModelPosition.h"

std::unique_ptr<ZTKelModelHints> ZTKelModelHints::create(const ZTKelModelBoard* board)
{
    if (!board)
        return nullptr;
    const int islandsCount = board->getCellsCount();
    std::vector<Island> islands;
    for (int k = 0; k < islandsCount; ++k) {
        ZTGenModelPosition* place = board->getCellPosition(k);
        if (!place)
            return nullptr;
        // islandSolution is the island's number, and the position in this list is the island index
        // that the candidates refer to.
        islands.push_back({place->getRow(), place->getCol(), board->islandSolution(k)});
    }
    const ZTGenModelBridgesMap* map = board->getBridgesMap();
    const int bridgesCount = map->getBridgesCount();
    std::vector<Candidate> candidates;
    std::vector<int> solution;
    for (int i = 0; i < bridgesCount; ++i) {
        const int a = map->getBridgeStart(i), b = map->getBridgeEnd(i);
        // Gives up instead of skipping the bridge: a gap would shift all later candidates away
        // from the board's bridge indexes, which the crossings and the solution use too.
        if (a < 0 || b < 0 || a >= islandsCount || b >= islandsCount)
            return nullptr;
        Candidate candidate{a, b, {}};
        for (int other : map->bridgeCrossingsOf(i))
            if (other >= 0 && other < bridgesCount)
                candidate.crossings.push_back(other);
        candidates.push_back(std::move(candidate));
        solution.push_back(board->bridgeSolution(i));
    }
    HintFinder finder(std::move(islands), std::move(candidates), std::move(solution));
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ZTKelModelHints>(new ZTKelModelHints(board, std::move(finder)));
}

HintStep ZTKelModelHints::find(int focusRow, int focusCol) const
{
    const int bridgesCount = board_->getBridgesMap()->getBridgesCount();
    // The bridges are read afresh on each call, because the finder keeps only what create took:
    // islands, candidates and solution. The order is that of the candidates, so built[i] belongs
    // to candidate i.
    std::vector<int> built(static_cast<size_t>(bridgesCount));
    for (int i = 0; i < bridgesCount; ++i)
        built[i] = board_->bridgeCurrent(i);
    return finder_.find(built, focusRow, focusCol);
}
