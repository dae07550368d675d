// The names of every event the model, the open puzzle, the host entries and the views exchange
// through the notification centre, and the data types of the history's group markers.
// Posters and observers use these constants, never a text of their own.
#pragma once

// Model events; the object is always a ZTGenModelUpdateNotification with the board as sender.
extern const char* const NOTIFY_CELL_CHANGED;
extern const char* const NOTIFY_SOLVED;
extern const char* const NOTIFY_CLEARED;
extern const char* const NOTIFY_SELECTED_CHANGED;
extern const char* const NOTIFY_GROUP_START;
extern const char* const NOTIFY_GROUP_END;
extern const char* const NOTIFY_UNDO_START;
extern const char* const NOTIFY_UNDO_END;
extern const char* const NOTIFY_REDO_START;
extern const char* const NOTIFY_REDO_END;
extern const char* const NOTIFY_HINT_CHANGED;

// Open-puzzle, host action and life-cycle events.
extern const char* const NOTIFY_PAUSE_CHANGED;
extern const char* const NOTIFY_ASSISTANT_HINT_DISPLAYED_OR_HIDED;
extern const char* const NOTIFY_ACTIONS_SHOWED;
extern const char* const NOTIFY_ACTION_UNDO;
extern const char* const NOTIFY_ACTION_REDO;
extern const char* const NOTIFY_ACTION_RESTART;
extern const char* const NOTIFY_ACTION_SHOW_SOLUTION;
extern const char* const NOTIFY_ACTION_CHECK_PUZZLE;
extern const char* const NOTIFY_ACTION_FIX_PUZZLE;
extern const char* const NOTIFY_ACTION_SHOW_ASSISTANT;
extern const char* const NOTIFY_ACTION_PREFERENCES_CHANGED;
extern const char* const NOTIFY_SYSTEM_APP_CLOSING;
extern const char* const NOTIFY_SYSTEM_PUZZLE_CLOSING;
extern const char* const NOTIFY_SYSTEM_PUZZLE_RELOADING;
extern const char* const NOTIFY_SYSTEM_PUZZLE_LOADED;

// Data types of the group marker nodes of the change history; stored in the history file.
extern const char* const HISTORY_GROUP_START;
extern const char* const HISTORY_GROUP_END;
