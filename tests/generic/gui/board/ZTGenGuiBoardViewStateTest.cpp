// The view state "gui.xml" of the board layer: the exact document, loading with the defaults of
// every missing or unusable value, the file replaced when it is not XML, the solved and cleared
// rules, closing (touches cancelled, animations cut short, saving), preferences and reloading.
#include <filesystem>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/platform/UserDefaults.h"
#include "generic/model/ZTGenModelEvents.h"

namespace {

using engine::PointF;

// Drives the board layer through its life with a stored view: open() puts the save and view state
// in place, show() brings the layer to its first layout, and posted notifications make it close,
// save or reload. Results are read from the live layer with expectView() and from the file with
// guiText(). The order matters, since the stored view is applied at the first layout and a solved
// or cleared puzzle overrides its zoom.
class ZTGenGuiBoardViewStateTest : public BoardFixture {
protected:
    // A view state with the three elements.
    static std::string gui(const std::string& scale, const std::string& position, const std::string& cursor)
    {
        // An element passed as an empty string is simply absent from the document, which is how
        // the cases below test its defaults.
        return "<?xml version=\"1.0\"?><gui>" + scale + position + cursor + "</gui>";
    }
    // The cursor is compared by the cell it lies in, not by its point, so row and column are
    // checked the same way as they are stored.
    void expectView(float scale, PointF position, int row, int col)
    {
        EXPECT_NEAR(board->getScale(), scale, 1e-4);
        EXPECT_NEAR(board->getPosition().x, position.x, 1e-3);
        EXPECT_NEAR(board->getPosition().y, position.y, 1e-3);
        ZTGenModelPosition* cell = board->getCursorPositionAt(board->getCursor()->getPosition());
        EXPECT_EQ(cell->getRow(), row);
        EXPECT_EQ(cell->getCol(), col);
    }
};

TEST_F(ZTGenGuiBoardViewStateTest, ClosingWritesTheDocument)
{
    open("0 1 1");
    show();
    // Zooming about the board's middle keeps that point at window x 160, so x becomes 160 - 80 *
    // 2.25 = -20. The height leaves y no freedom: the top edge stays at 460, so y is 460 - 120 *
    // 2.25 = 190.
    board->zoom(2.25f, PointF{80, 60});
    // The argument is an offset, not a target: from (60, 60) the cursor goes to (140, 60), which
    // is column 3 of row 1.
    board->refreshCursorLocation(PointF{80, 0});
    post(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_EQ(guiText(), "<?xml version=\"1.0\"?>\n"
                         "<gui>\n"
                         "\t<Scale value=\"2.25\" />\n"
                         "\t<Position x=\"-20\" y=\"190\" />\n"
                         "\t<Cursor row=\"1\" col=\"3\" />\n"
                         "</gui>\n");
    // Six significant digits, and nothing left beside the file.
    board->zoom(7.0f / 3, PointF{});
    // Both closing notifications save the view; the first was tested with the app closing, this
    // one with the puzzle closing.
    post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    EXPECT_NE(guiText().find("<Scale value=\"2.33333\" />"), std::string::npos) << guiText();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scene.dataDir()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"gui.xml", "pzf.xml", "save.xml"}));
}

TEST_F(ZTGenGuiBoardViewStateTest, LoadingRestoresTheStoredViewWithinTheLimits)
{
    struct Case {
        const char* name;
        std::string text;
        float scale;
        PointF position;
        int row, col;
    };
    const std::string scale21 = "<Scale value=\"2.1\"/>";
    const std::string cursor13 = "<Cursor row=\"1\" col=\"3\"/>";
    // Missing or unusable coordinates count as 0 and are then brought within the limits of the
    // loaded scale. At 2.1 the board is 336 by 252 points: x may go from 300 - 336 = -36 to 20, so
    // 0 stays, while y can only be 460 - 252 = 208. At 1.75 the only position is (20, 250). A
    // missing row or column falls back to 1 on its own.
    const Case cases[] = {
        {"stored", gui(scale21, "<Position x=\"-8\" y=\"208\"/>", cursor13), 2.1f, {-8, 208}, 1, 3},
        {"out of range", gui("<Scale value=\"100\"/>", "<Position x=\"1000\" y=\"-1000\"/>", cursor13), 2.4f, {20, 172}, 1, 3},
        {"empty", "<gui/>", 1.75f, {20, 250}, 1, 1},
        {"no position", gui("<Scale value=\"2.4\"/>", "", ""), 2.4f, {0, 172}, 1, 1},
        {"row only", gui(scale21, "", "<Cursor row=\"2\"/>"), 2.1f, {0, 208}, 2, 1},
        // The scale a fresh layer has while at its default zoom loads as the default zoom.
        {"scale of a fresh layer", gui("<Scale value=\"1\"/>", "", cursor13), 1.75f, {20, 250}, 1, 3},
        {"not finite", gui("<Scale value=\"nan\"/>", "<Position x=\"inf\" y=\"-nan\"/>", ""), 1.75f, {20, 250}, 1, 1},
        {"not numbers", gui("<Scale value=\"big\"/>", "<Position x=\"1,5\" y=\"\"/>", ""), 1.75f, {20, 250}, 1, 1},
        {"infinite position", gui(scale21, "<Position x=\"-inf\" y=\"1e300\"/>", ""), 2.1f, {0, 208}, 1, 1},
        // A cell off the grid is brought onto it.
        {"cursor off the grid", gui(scale21, "", "<Cursor row=\"99\" col=\"-5\"/>"), 2.1f, {0, 208}, 2, 0},
        {"cursor far off", gui(scale21, "", "<Cursor row=\"-2147483648\" col=\"99999999999\"/>"), 2.1f, {0, 208}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save is needed here: without one the puzzle counts as cleared and the stored zoom
        // would be ignored.
        open("0 1 1", c.text.c_str());
        show();
        expectView(c.scale, c.position, c.row, c.col);
        EXPECT_EQ(guiText(), c.text);  // loading writes nothing
        board = nullptr;
        manager.end();
    }
}

TEST_F(ZTGenGuiBoardViewStateTest, AFileThatIsNotXmlIsReplacedByTheDefaults)
{
    // An unclosed element and a document without any element count as not XML too, unlike the
    // well-formed "<gui/>" above, which is kept as it is.
    for (const char* text : {"not xml at all", "", "<gui><Scale value=\"2\">", "<!-- no element -->"}) {
        SCOPED_TRACE(text);
        open("0 1 1", text);
        show();
        expectView(1.75f, {20, 250}, 1, 1);
        // No closing notification has been posted: the defaults are written while loading.
        EXPECT_EQ(guiText(), "<?xml version=\"1.0\"?>\n<gui>\n\t<Scale value=\"1.75\" />\n"
                             "\t<Position x=\"20\" y=\"250\" />\n\t<Cursor row=\"1\" col=\"1\" />\n</gui>\n");
        board = nullptr;
        manager.end();
    }
}

TEST_F(ZTGenGuiBoardViewStateTest, SolvedAndClearedBoardsIgnoreTheStoredZoom)
{
    // This view is within the limits for 2.4, so if it were applied, clamping could not turn it
    // into the values expected below.
    const std::string stored = gui("<Scale value=\"2.4\"/>", "<Position x=\"-84\" y=\"172\"/>", "");
    // Cleared (no save): the initial zoom, and closing writes nothing.
    open(nullptr, stored.c_str());
    show();
    expectView(1.75f, {20, 250}, 1, 1);
    post(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_EQ(guiText(), stored);
    board = nullptr;
    manager.end();

    // Solved: the minimum zoom in the solved square.
    open("0 1 1", stored.c_str());
    // Solved before the first layout, so the layer finds the puzzle already solved when it picks
    // its zoom.
    model()->solve();
    show();
    EXPECT_NEAR(board->getScale(), board->getMinZoom(), 1e-5);
    EXPECT_FALSE(board->isTouchEnabled());  // the overlay takes the touches
}

TEST_F(ZTGenGuiBoardViewStateTest, ClearingThePuzzleResetsAndSavesTheView)
{
    open("0 1 1");
    show();
    board->zoom(2.4f, PointF{});
    board->refreshCursorLocation(PointF{80, 40});
    // Clearing saves at once, without a closing notification, although closing a board that was
    // opened cleared writes nothing.
    board->clear();
    EXPECT_TRUE(model()->getIsCleared());
    expectView(1.75f, {20, 250}, 1, 1);
    EXPECT_NE(guiText().find("<Scale value=\"1.75\" />"), std::string::npos) << guiText();
    // Other changes leave the file alone.
    EXPECT_TRUE(files.writeFileAtomically(guiPath(), "kept"));
    post(NOTIFY_CELL_CHANGED);
    EXPECT_EQ(guiText(), "kept");
}

TEST_F(ZTGenGuiBoardViewStateTest, ClosingCancelsTouchesCutsAnimationsShortAndSavesTheMinimumZoom)
{
    open("0 1 1");
    show();
    touch(engine::TouchPhase::Began, 1, 160, 300);  // below the board
    // Half a second is past the long press delay of 0.35 s, so the press has already been detected
    // and closing only has the end left to deliver.
    frame(0.5);
    post(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_EQ(board->takeCalls(), (std::vector<std::string>{"begin 80,-40", "detectedPress 80,-40", "end 60,60"}));
    touch(engine::TouchPhase::Ended, 1, 160, 300);  // its real end finds nothing tracked
    EXPECT_TRUE(board->takeCalls().empty());

    board->handleTapZoomGesture(PointF{}, 2.4f);
    // Stops partway through the zoom, so that closing finds an action still running.
    frame(0.1);
    post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    EXPECT_EQ(board->getNumberOfRunningActions(), 0);
    // Neither the 1.75 it started from nor the animation's target of 2.4: closing sets the minimum
    // zoom itself.
    EXPECT_FLOAT_EQ(board->getScale(), 0.425f);
    EXPECT_NE(guiText().find("<Scale value=\"0.425\" />"), std::string::npos) << guiText();
    // Time enough for the zoom to have finished, had any of it survived the closing.
    frame(1);
    EXPECT_FLOAT_EQ(board->getScale(), 0.425f);
    // The layer stays usable.
    touch(engine::TouchPhase::Began, 2, 55, 55);
    EXPECT_EQ(board->takeCalls().size(), 1u);
}

TEST_F(ZTGenGuiBoardViewStateTest, ClosingBeforeTheFirstLayoutKeepsTheStoredView)
{
    const std::string stored = gui("<Scale value=\"2.1\"/>", "<Position x=\"-8\" y=\"208\"/>", "");
    open("0 1 1", stored.c_str());
    // No frame has run yet, so the layer still has its initial view; saving that would destroy the
    // stored one.
    run();
    post(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_EQ(guiText(), stored);
    // The first frame does the layout and applies the stored view, even though a closing came
    // before it.
    frame();
    EXPECT_TRUE(board->isVisible());
    expectView(2.1f, {-8, 208}, 1, 1);
}

TEST_F(ZTGenGuiBoardViewStateTest, AFailedWriteKeepsWhatWasThereAndLogsAnError)
{
    open("0 1 1");
    show();
    // Drops earlier lines so that the count below covers the failed write alone.
    log.take();
    // The file has to go first, as a directory cannot be created under a name that a file holds.
    // The inner directory keeps the outer one from being empty, so it cannot be replaced either.
    files.removeFile(guiPath());
    ASSERT_TRUE(files.createDirectories(guiPath() + "/in-the-way"));  // no file can replace it
    post(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_TRUE(files.isFileExist(guiPath() + "/in-the-way") || files.isDirectoryExist(guiPath() + "/in-the-way"));
    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "E/kelvo: ZTGenGuiBoard::saveGuiDataToXML -> gui file " + guiPath() + " write error");
}

TEST_F(ZTGenGuiBoardViewStateTest, PreferencesAndReloading)
{
    open("0 1 1");
    show();
    EXPECT_TRUE(board->getShowTime());
    engine::UserDefaults::shared().setBoolForKey("Settings-ShowTime", false);
    post(NOTIFY_ACTION_PREFERENCES_CHANGED);
    EXPECT_FALSE(board->getShowTime());

    int loaded = 0;
    engine::Object observer;
    // Counts a notification only if the board itself sent it.
    engine::NotificationCenter::shared().addObserver(&observer, NOTIFY_SYSTEM_PUZZLE_LOADED,
                                                     [&](engine::Object* sender) { loaded += sender == board.get(); });
    engine::UserDefaults::shared().setBoolForKey("Settings-ShowTime", true);
    // Reloading reads the preferences again without a separate change notification, and then
    // announces the loaded puzzle once.
    post(NOTIFY_SYSTEM_PUZZLE_RELOADING);
    EXPECT_TRUE(board->getShowTime());
    EXPECT_EQ(loaded, 1);

    // Removed observers hear nothing more.
    board->removeAllObservers();
    post(NOTIFY_SYSTEM_PUZZLE_RELOADING);
    EXPECT_EQ(loaded, 1);
    // The notification center is shared and outlives this test, while the observer and the
    // captured counter are locals, so the observer must be removed before they go.
    engine::NotificationCenter::shared().removeAllObservers(&observer);
}

}  // namespace
