// The change notifier's reports to the host, through the JVM: the code sequences of undo and redo
// availability, reveal, restart, a solving change, the assistant and the user changes a product
// registers, each on a freshly opened puzzle.
#include <functional>

#include "ShellFixture.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/ZTChangeNotifier.h"
#include "generic/model/ZTGenModelEvents.h"
#include "kelvo/ZTKelPuzzleFactory.h"

namespace {

// A bridges board that takes one extra user change whenever a test gives it one.
class ExtraChangeBoard : public ZTKelModelBoard {
public:
    bool hasExtraUserChange() const override { return pending; }
    // Taking the change clears the flag, so one pending change is reported once, however many
    // events follow.
    void updateExtraUserChange() override { pending = false; }
    // Static because the factory makes the board while a puzzle opens, and a test sets the flag
    // without holding that board. It outlives the board, so a test that leaves it true would
    // affect the next one.
    static inline bool pending = false;
};

class ExtraChangeFactory : public ZTKelPuzzleFactory {
public:
    ZTGenModelBoard* createModelBoard() override { return engine::autoreleased(new ExtraChangeBoard()); }
};

const char* const userEvent = "test_userChange";

class NotifierTest : public ShellFixture {
protected:
    // The order matters: the base binds the natives that init calls, and init launches the
    // application, which runs the bridges factory's initSharedFactory. The test factory is set
    // after that, so puzzles opened later get an ExtraChangeBoard.
    static void SetUpTestSuite()
    {
        ShellFixture::SetUpTestSuite();
        HostEntries::init(kWidth, kHeight);
        ZTGenPuzzleFactory::setSharedFactory(engine::autoreleased(new ExtraChangeFactory()));
        registerOnUserPuzzleChange(userEvent);
    }
};

void post(const char* event)
{
    engine::NotificationCenter::shared().postNotification(event);
}

TEST_F(NotifierTest, CodeSequences)
{
    struct Case {
        const char* what;
        std::function<void()> steps;
        // The whole sequence is compared, so a surplus or misplaced code fails as well. In the
        // first case move(1) makes undo available and sends 1, while move(2) leaves undo and redo
        // as they were and sends nothing.
        std::vector<int> codes;
    } cases[] = {
        {"a change that keeps undo and redo as they were tells nothing", [] { move(1), move(2); }, {1}},
        {"undo and redo each change availability",
         [] { move(), model()->undo(false), model()->redo(); }, {1, 1, 1}},
        {"after a reveal the next change makes undo available again",
         [] { move(), HostEntries::command("nativeSolve"), move(); }, {1, 2, 1}},
        {"after a restart (the board's restart action clears once more) the next change makes undo available",
         [] { move(), HostEntries::command("nativeRestart"), move(); }, {1, 3, 3, 1}},
        {"a solving change empties the history", [] { solveByHand(); }, {1, 1}},
        {"the assistant hint came or went", [] { post(NOTIFY_ASSISTANT_HINT_DISPLAYED_OR_HIDED); }, {4}},
        {"a registered user change reports an extra change once",
         [] { ExtraChangeBoard::pending = true, post(userEvent), post(userEvent); }, {4}},
        {"a user change the product reports itself",
         [] { notifyUserPuzzleChange(), ExtraChangeBoard::pending = true, notifyUserPuzzleChange(); }, {4}},
    };
    // Each case opens its own puzzle, 50 to 57, so no case meets the progress of another; the test
    // below uses 60.
    int serial = 50;
    for (const Case& c : cases) {
        open(std::to_string(serial++));
        EXPECT_EQ(codes(), (std::vector<int>{0, 5})) << c.what;
        // Starts from an empty record, because the codes() call above also took the opening's 0
        // and 5.
        c.steps();
        EXPECT_EQ(codes(), c.codes) << c.what;
    }
}

TEST_F(NotifierTest, NothingIsReportedWithoutAnOpenPuzzle)
{
    open("60");
    // Drops the codes of the opening, which would otherwise be found by the final check.
    codes();
    HostEntries::setPuzzleParams("KelvoB0761", "volume", 0, 1);  // not installed: none opens
    ASSERT_EQ(ZTGenPuzzle::mainPuzzle(), nullptr);
    for (const char* event : {NOTIFY_CELL_CHANGED, NOTIFY_GROUP_END, NOTIFY_HINT_CHANGED, userEvent})
        post(event);
    // With a change pending, an open puzzle would send 4 here, so silence shows that the missing
    // puzzle stops the report. The flag is reset by hand since no board takes it.
    ExtraChangeBoard::pending = true;
    notifyUserPuzzleChange();
    ExtraChangeBoard::pending = false;
    EXPECT_TRUE(codes().empty());
}

}  // namespace
