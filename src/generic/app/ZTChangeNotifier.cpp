// ZTChangeNotifier: its observers, the availability it last reported, and the forwarding
// functions. Events reach it synchronously on the engine's thread.
#include "generic/app/ZTChangeNotifier.h"

#include "engine/base/NotificationCenter.h"
#include "generic/gui/ZTGenGuiBoard.h"
#include "generic/host/HostCalls.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/puzzle/ZTGenPuzzle.h"

namespace {

// Lives to the end of the process.
ZTChangeNotifier* sharedNotifier = nullptr;

// Gives null both when no puzzle is open and when the open puzzle has no board yet, so callers
// need a single check.
ZTGenModelBoard* openBoard()
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    return puzzle ? puzzle->getBoard() : nullptr;
}

}  // namespace

void ZTChangeNotifier::createShared()
{
    // A second notifier would observe the same events again and report each of them to the host
    // twice.
    if (!sharedNotifier)
        sharedNotifier = new ZTChangeNotifier();
}

ZTChangeNotifier* ZTChangeNotifier::getShared()
{
    return sharedNotifier;
}

ZTChangeNotifier::ZTChangeNotifier()
{
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    // These four share one handler, which tells them apart by the object they carry, not by name.
    for (const char* name : {NOTIFY_SYSTEM_PUZZLE_LOADED, NOTIFY_GROUP_END, NOTIFY_CELL_CHANGED, NOTIFY_HINT_CHANGED})
        center.addObserver(this, &ZTChangeNotifier::onPuzzleChanged, name);
    center.addObserver(this, &ZTChangeNotifier::onPuzzleSolve, NOTIFY_SOLVED);
    center.addObserver(this, &ZTChangeNotifier::onPuzzleClear, NOTIFY_CLEARED);
    center.addObserver(this, &ZTChangeNotifier::onAssistantDisplayedOrHided, NOTIFY_ASSISTANT_HINT_DISPLAYED_OR_HIDED);
}

ZTChangeNotifier::~ZTChangeNotifier()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
}

void ZTChangeNotifier::onPuzzleChanged(engine::Object* object)
{
    ZTGenModelBoard* board = openBoard();
    if (!board)
        return;
    // Read once, before the host call, so that the values compared are also the ones remembered.
    // The first move turns undo from false to true and sends code 1; a second move leaves both
    // flags alone and sends nothing.
    const bool hasUndo = board->hasUndo();
    const bool hasRedo = board->hasRedo();
    // Null has to be tested first: the cast of a null object also gives null and would fall
    // through to the comparison.
    if (!object)
        onPuzzleChangedJNI(PuzzleOpened);
    else if (dynamic_cast<ZTGenGuiBoard*>(object))
        onPuzzleChangedJNI(PuzzleLoaded);
    else if (hasUndo != lastHasUndo || hasRedo != lastHasRedo)
        onPuzzleChangedJNI(UndoRedoChanged);
    lastHasUndo = hasUndo;
    lastHasRedo = hasRedo;
}

void ZTChangeNotifier::onPuzzleSolve(engine::Object*)
{
    onPuzzleChangedJNI(PuzzleSolved);
    // If the board still offers undo or redo at the next change, that now differs from false and
    // is reported again.
    lastHasUndo = lastHasRedo = false;
}

void ZTChangeNotifier::onPuzzleClear(engine::Object*)
{
    onPuzzleChangedJNI(PuzzleCleared);
    lastHasUndo = lastHasRedo = false;
}

void ZTChangeNotifier::onAssistantDisplayedOrHided(engine::Object*)
{
    // Sent without looking at the board, unlike onUserPuzzleChanged.
    onPuzzleChangedJNI(UserChange);
}

void ZTChangeNotifier::registerOnUserPuzzleChange(const std::string& name)
{
    engine::NotificationCenter::shared().addObserver(this, &ZTChangeNotifier::onUserPuzzleChanged, name);
}

void ZTChangeNotifier::onUserPuzzleChanged(engine::Object*)
{
    ZTGenModelBoard* board = openBoard();
    if (!board || !board->hasExtraUserChange())
        return;
    onPuzzleChangedJNI(UserChange);
    board->updateExtraUserChange();
}

void ZTChangeNotifier::onPuzzleChangedJNI(int code)
{
    puzzleChanged(code);
}

void registerOnUserPuzzleChange(const std::string& name)
{
    // A name given before createShared is dropped, not kept for later.
    if (sharedNotifier)
        sharedNotifier->registerOnUserPuzzleChange(name);
}

void notifyUserPuzzleChange()
{
    // Calls the handler directly, so it works without any registered name.
    if (sharedNotifier)
        sharedNotifier->onUserPuzzleChanged(nullptr);
}
