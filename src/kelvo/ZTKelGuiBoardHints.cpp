// The bridges board's hint: the next logical step found for the bridges as built, shown with the
// board's own display vocabulary (island discs and a bridge band in the host's hint colour, a
// wrong bridge's line in the error colour), and the count of hints used, kept in a file of the
// puzzle's data directory. On the model hints, the host's colour table and the engine's files.
#include "kelvo/ZTKelGuiBoard.h"

#include <cctype>

#include "engine/platform/FileUtils.h"
#include "generic/host/HostCalls.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/model/ZTGenModelPosition.h"
#include "generic/puzzle/ZTGenPuzzle.h"

namespace {

// No player asks for more hints than this on one puzzle; a larger number is a broken file.
const int mostHintsUsed = 1'000'000;

// The count as the file holds it: decimal digits and an optional line end; anything else is 0.
int parseHintsUsed(const std::string& text)
{
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        --end;
    if (end == 0 || end > 7)
        return 0;
    int count = 0;
    for (size_t i = 0; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return 0;
        count = count * 10 + (text[i] - '0');
    }
    return count <= mostHintsUsed ? count : 0;
}

}  // namespace

std::string ZTKelGuiBoard::hintsUsedPath()
{
    // The count lives beside the puzzle's save, queue and view state.
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    std::string directory;
    if (!puzzle || !puzzle->getDataDir(&directory))
        return std::string();
    return directory + "/hints.txt";
}

engine::Rgb8 ZTKelGuiBoard::hostHintColor()
{
    return engine::rgb8FromPacked(static_cast<uint32_t>(getColorFromResource(kHintColorResource)));
}

void ZTKelGuiBoard::loadHintState()
{
    hintColor = hostHintColor();
    const std::string path = hintsUsedPath();
    std::string text;
    hintsUsed = !path.empty() && engine::FileUtils::shared().getStringFromFile(path, &text) ? parseHintsUsed(text) : 0;
}

void ZTKelGuiBoard::saveHintsUsed() const
{
    const std::string path = hintsUsedPath();
    if (!path.empty())
        // A count that cannot be written is read back as none: nothing of the player's play is lost.
        (void)engine::FileUtils::shared().writeFileAtomically(path, std::to_string(hintsUsed) + "\n");
}

std::string ZTKelGuiBoard::showHint()
{
    clearHint();
    ZTKelModelBoard* board = hasBoard();
    if (!board || !isGuiBuilt)
        return std::string();
    if (!hintsTried) {
        hints = ZTKelModelHints::create(board);
        hintsTried = true;
    }
    if (!hints)
        return std::string();
    // The player looks where the last change was; before any, the board's top left.
    int focusRow = 0, focusCol = 0;
    if (lastChangedBridge >= 0 && lastChangedBridge < bridgesCount()) {
        ZTGenModelBridgesMap* map = board->getBridgesMap();
        ZTGenModelPosition* start = board->getCellPosition(map->getBridgeStart(lastChangedBridge));
        ZTGenModelPosition* end = board->getCellPosition(map->getBridgeEnd(lastChangedBridge));
        if (start && end) {
            focusRow = (start->getRow() + end->getRow()) / 2;
            focusCol = (start->getCol() + end->getCol()) / 2;
        }
    }
    const HintStep step = hints->find(focusRow, focusCol);
    if (step.kind == HintStep::Kind::none)
        return std::string();
    if (step.kind != HintStep::Kind::noSolution) {
        // Other displays would recolour the same discs and bands under it.
        removeAllHighlights();
        displayHint(step);
        shownHint = step;
        if (hintsUsed < mostHintsUsed)
            ++hintsUsed;
        saveHintsUsed();
    }
    return hints->text(step);
}

void ZTKelGuiBoard::displayHint(const HintStep& step)
{
    for (int island : step.islands)
        setDiscColor(island, hintColor);
    ZTKelBridgeNode* node = getBridgeNode(step.candidate);
    if (!node)
        return;
    if (step.kind == HintStep::Kind::wrongBridge) {
        node->setColor(getPalette().errorColor);
        return;
    }
    resetBand(step.candidate);
    node->setBgColor(hintColor);
    node->setShowBg(true);
}

void ZTKelGuiBoard::clearHint()
{
    if (!shownHint)
        return;
    const HintStep step = *shownHint;
    shownHint.reset();
    for (int island : step.islands)
        updateIsland(island);
    updateBridge(step.candidate);
}
