// The event name texts.
#include "generic/model/ZTGenModelEvents.h"

// Defines the texts behind the event and history constants. The header's extern declarations,
// included above, are what let other files link to them, since a namespace-scope const pointer is
// otherwise private to its file in C++.
const char* const NOTIFY_CELL_CHANGED = "modelboard_cellChanged";
const char* const NOTIFY_SOLVED = "modelboard_solved";
const char* const NOTIFY_CLEARED = "modelboard_cleared";
const char* const NOTIFY_SELECTED_CHANGED = "modelboard_selectedChanged";
const char* const NOTIFY_GROUP_START = "modelboard_groupStart";
const char* const NOTIFY_GROUP_END = "modelboard_groupEnd";
const char* const NOTIFY_UNDO_START = "modelboard_undoStart";
const char* const NOTIFY_UNDO_END = "modelboard_undoEnd";
const char* const NOTIFY_REDO_START = "modelboard_redoStart";
const char* const NOTIFY_REDO_END = "modelboard_redoEnd";
const char* const NOTIFY_HINT_CHANGED = "modelboard_hintChanged";

const char* const NOTIFY_PAUSE_CHANGED = "puzzle_pauseChanged";
const char* const NOTIFY_ASSISTANT_HINT_DISPLAYED_OR_HIDED = "assistant hint displayed or hided";
const char* const NOTIFY_ACTIONS_SHOWED = "actionsShowed";
const char* const NOTIFY_ACTION_UNDO = "undo";
const char* const NOTIFY_ACTION_REDO = "redo";
const char* const NOTIFY_ACTION_RESTART = "restart";
const char* const NOTIFY_ACTION_SHOW_SOLUTION = "showSolution";
const char* const NOTIFY_ACTION_CHECK_PUZZLE = "checkPuzzle";
const char* const NOTIFY_ACTION_FIX_PUZZLE = "fixPuzzle";
const char* const NOTIFY_ACTION_SHOW_ASSISTANT = "showAssistant";
const char* const NOTIFY_ACTION_PREFERENCES_CHANGED = "preferencesChanged";
// ZTGenModelHistory observes this name and the next one, and on either tries to save its queue if
// it has changed.
const char* const NOTIFY_SYSTEM_APP_CLOSING = "systemAppClosing";
const char* const NOTIFY_SYSTEM_PUZZLE_CLOSING = "systemPuzzleClosing";
const char* const NOTIFY_SYSTEM_PUZZLE_RELOADING = "systemPuzzleReloading";
const char* const NOTIFY_SYSTEM_PUZZLE_LOADED = "systemPuzzleLoaded";

// These two texts end up in saved history files, so changing one would leave markers already
// stored there unmatched.
const char* const HISTORY_GROUP_START = "group_start";
const char* const HISTORY_GROUP_END = "group_end";
