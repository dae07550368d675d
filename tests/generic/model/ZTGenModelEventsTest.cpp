// Event names: every poster and observer meets on these texts, and the history file stores the
// group marker types.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "generic/model/ZTGenModelEvents.h"

namespace {

// Checks the event name constants by their text. One test sends the names through a set so that
// two alike are noticed, and the other pins the two group markers to exact spellings.
TEST(ZTGenModelEventsTest, EveryNameIsDistinctAndNotEmpty)
{
    const char* const names[] = {
        NOTIFY_CELL_CHANGED, NOTIFY_SOLVED, NOTIFY_CLEARED, NOTIFY_SELECTED_CHANGED, NOTIFY_GROUP_START,
        NOTIFY_GROUP_END, NOTIFY_UNDO_START, NOTIFY_UNDO_END, NOTIFY_REDO_START, NOTIFY_REDO_END,
        NOTIFY_HINT_CHANGED, NOTIFY_PAUSE_CHANGED, NOTIFY_ASSISTANT_HINT_DISPLAYED_OR_HIDED, NOTIFY_ACTIONS_SHOWED,
        NOTIFY_ACTION_UNDO, NOTIFY_ACTION_REDO, NOTIFY_ACTION_RESTART, NOTIFY_ACTION_SHOW_SOLUTION,
        NOTIFY_ACTION_CHECK_PUZZLE, NOTIFY_ACTION_FIX_PUZZLE, NOTIFY_ACTION_SHOW_ASSISTANT,
        NOTIFY_ACTION_PREFERENCES_CHANGED, NOTIFY_SYSTEM_APP_CLOSING, NOTIFY_SYSTEM_PUZZLE_CLOSING,
        NOTIFY_SYSTEM_PUZZLE_RELOADING, NOTIFY_SYSTEM_PUZZLE_LOADED, HISTORY_GROUP_START, HISTORY_GROUP_END,
    };
    // The set compares string contents, not pointers, so two constants with the same text collide
    // even at different addresses, and insert then reports false.
    std::set<std::string> seen;
    for (const char* name : names) {
        // A null must end the test here, since a std::string may not be built from a null pointer.
        ASSERT_NE(name, nullptr);
        EXPECT_NE(std::string(name), "");
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
}

TEST(ZTGenModelEventsTest, GroupMarkersKeepTheirStoredTexts)
{
    // These texts are written as the dataType of a marker node, so another spelling would not
    // match queues already saved.
    EXPECT_STREQ(HISTORY_GROUP_START, "group_start");
    EXPECT_STREQ(HISTORY_GROUP_END, "group_end");
}

}  // namespace
