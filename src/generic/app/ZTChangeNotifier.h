// ZTChangeNotifier: the one observer that turns model and view events into the host's
// onNativePuzzleChanged callback, so the host refreshes its undo, redo and status controls.
// On the notification centre, the open puzzle and the host calls.
#pragma once

#include <string>

#include "engine/base/Object.h"

class ZTChangeNotifier : public engine::Object {
public:
    // The codes passed to the host.
    enum Code {
        PuzzleOpened = 0,       // the entry points opened or reloaded a puzzle
        UndoRedoChanged = 1,    // undo or redo availability differs from what was last reported
        PuzzleSolved = 2,       // the solution was revealed
        PuzzleCleared = 3,      // the board was restarted
        UserChange = 4,         // the assistant hint came or went, or the board took an extra user change
        PuzzleLoaded = 5,       // the board layer is ready
    };

    // Makes the process's one notifier on the first call; later calls keep it.
    static void createShared();
    // None before createShared.
    static ZTChangeNotifier* getShared();

    // Registers the observers; the destructor removes them all.
    ZTChangeNotifier();
    ~ZTChangeNotifier() override;

    // Code 0 for no object, 5 for the board layer, else 1 when undo or redo availability changed;
    // nothing without an open puzzle and board. Always remembers the availability it read.
    void onPuzzleChanged(engine::Object* object);
    // Codes 2 and 3; afterwards nothing counts as reported available.
    void onPuzzleSolve(engine::Object* object);
    void onPuzzleClear(engine::Object* object);
    void onAssistantDisplayedOrHided(engine::Object* object);
    // Also observes the event with onUserPuzzleChanged.
    void registerOnUserPuzzleChange(const std::string& name);
    // Code 4 when the open board has an extra user change, which it then takes as reported.
    void onUserPuzzleChanged(engine::Object* object);
    static void onPuzzleChangedJNI(int code);

private:
    bool lastHasUndo = false;
    bool lastHasRedo = false;
};

// Forward to the shared notifier; nothing before it exists.
void registerOnUserPuzzleChange(const std::string& name);
void notifyUserPuzzleChange();
