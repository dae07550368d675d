// The solved overlay on a phone of 1080 x 1920 at density 3 (u = 1.5): the stack above the board
// and the name below it, the buttons' places and colours by the puzzle's place in its volume,
// the "WeeklyBonus" rule, the play time and its format from the host, the host calls behind the
// buttons through the engine's touch dispatch, and one frame of the overlay over the board.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PuzzleScene.h"
#include "engine/platform/UserDefaults.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "generic/format/ZTGenFormatPuzzle.h"
#include "generic/format/ZTGenFormatSave.h"
#include "generic/gui/BitmapCases.h"
#include "generic/gui/SolvedOverlay.h"
#include "generic/gui/ZTGenGuiBoard.h"
#include "generic/model/ZTGenModelBoard.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "generic/puzzle/ZTGenPuzzleFactory.h"
#include "support/PuzzleFile.h"

namespace {

using engine::LabelTTF;
using engine::MenuItemSprite;
using engine::Node;
using engine::PointF;
using engine::RectF;
using engine::Rgb8;
using engine::Sprite;
using Calls = std::vector<std::string>;

constexpr float kWidth = 1080;
constexpr float kHeight = 1920;
// The expected distances are written as multiples of u, so that 10 * u is 15 points and 28 * u is
// 42.
constexpr float u = 1.5f;

// A 3 x 3 board whose nine value cells all hold their solution: solved from the start.
class SolvedModel : public ZTGenModelBoard {
public:
    using ZTGenModelBoard::init;
    // Fills the three value arrays after the base class has set the board up. Each cell gets a 1
    // both as its solution and as its current value, and that equality is what makes the board
    // solved.
    bool init(ZTGenFormatData* puzzleData, ZTGenFormatSave* puzzleSave) override
    {
        if (!ZTGenModelBoard::init(puzzleData, puzzleSave))
            return false;
        for (int index = 0; index < 9; ++index) {
            // The nine indices map to nine different pairs: index 5 gives 1 and 2, index 8 gives 2
            // and 2.
            setCellIndex(index, index / 3, index % 3);
            solutionValues->addObject(engine::Integer::create(1));
            currentValues->addObject(engine::Integer::create(1));
            clearedValues->addObject(engine::Integer::create(emptyValue()));
        }
        // Has to follow the loop, since the count is taken from the values just filled in.
        calculateSolvedCellsCount();
        return true;
    }
};

// Hands the puzzle scene a SolvedModel whenever it asks for a board model. The two format objects
// are the stock ones, so the header and save text that open() writes go through the ordinary
// parsing.
class SolvedFactory : public ZTGenPuzzleFactory {
public:
    ZTGenModelBoard* createModelBoard() override { return engine::autoreleased(new SolvedModel()); }
    ZTGenFormatPuzzle* createFormatPuzzle() override { return ZTGenFormatPuzzle::create(); }
    ZTGenFormatSave* createFormatSave() override { return ZTGenFormatSave::create(); }
};

// The smallest product board: cells of 40 points, gestures it does not want, and a frame a
// test may set in place of the one its zoom and pan give.
class OverlayBoard : public ZTGenGuiBoard {
public:
    static OverlayBoard* create() { return engine::createObject<OverlayBoard>(); }
    int getCellSize() override { return 40; }
    // A set frame replaces the computed one for every caller, the overlay's layout as well as the
    // tests' own boardFrame(). The tablet test uses this to move the board's top edge without
    // zooming.
    RectF getBoardFrame() override { return frame ? *frame : ZTGenGuiBoard::getBoardFrame(); }
    std::optional<RectF> frame;
    bool handleBeginGesture(PointF) override { return false; }
    bool handleDragGesture(PointF) override { return false; }
    bool handlePressGesture(PointF) override { return false; }
    bool handleTapGesture(PointF) override { return false; }
    bool handleEndGesture(PointF) override { return false; }
};

// The colours the host answers, each its own.
const Rgb8 familyWhite{255, 128, 0};
const Rgb8 familyBlue{0, 0, 255};
const Rgb8 familyBlack3{32, 48, 64};
const Rgb8 familyMid{160, 160, 160};
const Rgb8 whiteBlue{51, 102, 255};
const Rgb8 whiteBlack{255, 255, 255};
const Rgb8 greyWhite{192, 192, 192};
const Rgb8 greyGrey5{128, 128, 128};
// This colour and the next are not host answers. open() gives this one to the scene's background
// layer, and the drawing test paints the board's cells with the other, so the two can be told
// apart in the pixels.
const Rgb8 backgroundColor{10, 60, 90};
const Rgb8 cellsColor{200, 200, 40};

// Places computed through the overlay's transform match those of the window to float rounding.
::testing::AssertionResult near(PointF actual, PointF expected)
{
    // Each axis is compared on its own. Floats between 1024 and 2048 lie about 0.00012 apart, so
    // the tolerance of 0.001 allows some eight rounding steps at the far end of the window.
    if (std::fabs(actual.x - expected.x) <= 1e-3f && std::fabs(actual.y - expected.y) <= 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") expected (" << expected.x
                                         << ", " << expected.y << ")";
}

// What open() needs to build one puzzle. The index counts from 0, so the default of 2 in a volume
// of 5 has a neighbour on both sides and both buttons are live. The play time of 3723 seconds is 1
// h 2 min 3 s, and a null name is written to the file as an empty one.
struct Puzzle {
    int index = 2;
    int volumeSize = 5;
    const char* volumeId = "vol-7";
    const char* name = "Harbour Lights";
    int playTime = 3723;
};

// Drives a real puzzle scene with the test host answering. open() builds everything anew, so a
// table-driven test may call it once per case; the accessors below then look their nodes up in the
// current overlay.
class SolvedOverlayTest : public BitmapFixture<TestHost::Variant::Full> {
protected:
    SolvedOverlayTest()
    {
        // Assigned in the constructor so that the size is in place before SetUp runs.
        width_ = static_cast<int>(kWidth);
        height_ = static_cast<int>(kHeight);
    }

    void SetUp() override
    {
        BitmapFixture::SetUp();
        // The factory has to be in place before open() is called, because the scene gets its
        // solved model from it.
        scene.start(engine::autoreleased(new SolvedFactory()));
        TestHost::setAnswer("GenAppUtils.getDeviceDensity", "3.0");
        const std::pair<const char*, Rgb8> colors[] = {
            {"mode_family_white_color", familyWhite}, {"mode_family_blue_color", familyBlue},
            {"mode_family_black3_color", familyBlack3}, {"family_color_mid", familyMid},
            {"mode_white_blue_color", whiteBlue},       {"mode_white_black_color", whiteBlack},
            {"mode_grey_white_color", greyWhite},       {"mode_grey_grey5_color", greyGrey5},
        };
        // The key includes the quoted argument, so each colour name has an answer of its own. The
        // colour is packed as red, green, blue and sent as a decimal number: familyWhite, 255 128
        // 0, becomes 0xFF8000, sent as 16744448.
        for (const auto& [name, color] : colors)
            TestHost::setAnswer(std::string("GenPuzzleActivity.getNativeColorResource(\"") + name + "\")",
                                std::to_string(color.r << 16 | color.g << 8 | color.b));
        // Differs on purpose from the built-in fallback: 3723 seconds read "1|2|3" with this
        // format and "1:02:03" with the fallback, so a test can see which one was used.
        setTimerFormat("%lld|%lld|%lld");
        TestHost::setAnswer("GenPuzzleActivity.getNativeLocalizedString(\"AllCongratulationsButtonPrev\")", "Previous");
        TestHost::setAnswer("GenPuzzleActivity.getNativeLocalizedString(\"AllCongratulationsButtonNext\")", "Next");
        // Set again for each test, because the defaults are shared and the play time test switches
        // this one off along the way.
        engine::UserDefaults::shared().setBoolForKey("Settings-ShowTime", true);
    }
    void TearDown() override
    {
        // Gives up the fixture's own reference to the board before the scene is stopped. The base
        // class goes last, the reverse of the order in SetUp.
        board = nullptr;
        scene.stop();
        BitmapFixture::TearDown();
    }

    static void setTimerFormat(const std::string& format)
    {
        TestHost::setAnswer("GenPuzzleActivity.getNativeLocalizedString(\"AllCongratulationsTimerMessage\")", format);
    }
    void frame() { scene.frame(); }
    // Opens the puzzle and shows the puzzle scene up to its first layout, which shows the
    // overlay of a solved board.
    void open(const Puzzle& puzzle)
    {
        // Lets go of the previous case's board before its scene is closed, so that repeated calls
        // start from nothing.
        board = nullptr;
        scene.close();
        scene.open(PuzzleFile::header("Ov", "", puzzle.name ? puzzle.name : "").text(),
                   "<ssavn:save><header><time total='" + std::to_string(puzzle.playTime) +
                       "'/><flags/><code serial='0042'/></header></ssavn:save>",
                   std::nullopt, PuzzleScene::Volume{puzzle.index, puzzle.volumeSize, puzzle.volumeId});
        board = OverlayBoard::create();
        // The ASSERT macros leave the function with a plain return, which is why open() returns
        // void.
        ASSERT_NE(board, nullptr);
        background = scene.run(backgroundColor, board.get());
        frame();
        frame();
        ASSERT_NE(overlay(), nullptr);
        // Throws away the calls made while opening, such as those for colours and texts, so that a
        // test's next takeCalls() holds just what its own taps caused.
        TestHost::takeCalls();
    }

    // Looked up by tag at each call and not kept, since showCongratulations() may put a new layer
    // in place. Gives null before the first open() and after clearCongratulations().
    Node* overlay() const { return background ? background->getChildByTag(SolvedOverlay::kTag) : nullptr; }
    Node* child(int i) const { return overlay()->getChildren().at(static_cast<size_t>(i)); }
    // Taken from the end because its index varies: the menu is child 4 when the puzzle has a name
    // and child 3 when it has none.
    engine::Menu* menu() const { return dynamic_cast<engine::Menu*>(overlay()->getChildren().back()); }
    Sprite* icon() const { return dynamic_cast<Sprite*>(child(0)); }
    Sprite* title() const { return dynamic_cast<Sprite*>(child(1)); }
    LabelTTF* timeLabel() const { return dynamic_cast<LabelTTF*>(overlay()->getChildByTag(SolvedOverlay::kTimeLabelTag)); }
    // Item 0 is the previous button and item 1 the next button. In a volume without buttons the
    // menu holds just the full-window item, so there item 0 is that one.
    MenuItemSprite* button(int i) const { return dynamic_cast<MenuItemSprite*>(menu()->getChildren().at(i)); }
    // The board's frame in the overlay's space, whose origin is the window's centre.
    RectF boardFrame() const
    {
        // Only the origin is shifted, by half the window: a frame at 300, 600 comes out at -240,
        // -360 with its size unchanged. Use board->getBoardFrame() directly where window points
        // are wanted, as for taps and pixels.
        RectF frame = board->getBoardFrame();
        frame.origin = PointF{frame.origin.x - kWidth / 2, frame.origin.y - kHeight / 2};
        return frame;
    }
    // A tap at a window point (y up), through the engine's touch dispatch.
    void tap(PointF window)
    {
        // The touch dispatch takes view points, so the window point is converted first. Both
        // phases use the same touch id and the same place, which makes them one tap without any
        // drag.
        const PointF view = scene.viewPoint(window);
        scene.touch(engine::TouchPhase::Began, 1, view.x, view.y);
        scene.touch(engine::TouchPhase::Ended, 1, view.x, view.y);
    }
    static PointF windowCentreOf(const Node* node)
    {
        const engine::SizeF size = node->getContentSize();
        return node->convertToWorldSpace(PointF{size.width / 2, size.height / 2});
    }
    // Meant for nodes known to be sprites, such as the icon, the arrows and the button images;
    // textColorOf below is its counterpart for labels.
    static Rgb8 colorOf(const Node* node) { return dynamic_cast<const Sprite*>(node)->getColor(); }
    static Rgb8 textColorOf(const Node* node) { return dynamic_cast<const LabelTTF*>(node)->getFontDefinition().fillColor; }

    // The text joins the "Ov" of the puzzle header and the serial "0042" of the save, both written
    // in open().
    PuzzleScene scene{engine::SizeF{kWidth, kHeight}, "Ov0042"};
    engine::RefPtr<OverlayBoard> board;
    // Not owned: it points at the layer that scene.run() returned in the last open(). It is null
    // until then, and overlay() checks for that.
    engine::LayerColor* background = nullptr;
};

TEST_F(SolvedOverlayTest, StackAboveTheBoardNameBelowAndButtonsNearTheBottom)
{
    open(Puzzle{});
    Node* layer = overlay();
    EXPECT_EQ(layer->getZOrder(), 1);
    EXPECT_TRUE(near(layer->convertToWorldSpace(PointF{}), PointF{kWidth / 2, kHeight / 2}));
    // While the overlay is shown the board takes no touches, which leaves them to the overlay's
    // menu.
    EXPECT_FALSE(board->isTouchEnabled());
    ASSERT_EQ(layer->getChildrenCount(), 5);  // icon, title, time, name, menu
    const RectF b = boardFrame();
    const float cx = b.origin.x + b.size.width / 2;

    LabelTTF* time = timeLabel();
    ASSERT_EQ(time, child(2));
    // The stack is built upwards from the board. Every piece is anchored at its bottom centre, so
    // its position is 10 * u, or 15 points, above the top of the piece below it: the time above
    // the board, the title above the time, the icon above the title.
    EXPECT_TRUE(near(time->getPosition(), PointF{cx, b.maxY() + 10 * u}));
    EXPECT_TRUE(near(title()->getPosition(), PointF{cx, time->boundingBox().maxY() + 10 * u}));
    EXPECT_TRUE(near(icon()->getPosition(), PointF{cx, title()->boundingBox().maxY() + 10 * u}));
    for (Node* node : {static_cast<Node*>(icon()), static_cast<Node*>(title()), static_cast<Node*>(time)})
        EXPECT_EQ(node->getAnchorPoint(), (PointF{0.5f, 0}));
    EXPECT_EQ(icon()->getContentSize(), (engine::SizeF{48, 48}));  // the host's large drawable
    EXPECT_EQ(colorOf(icon()), familyWhite);
    EXPECT_EQ(colorOf(title()), familyWhite);
    EXPECT_EQ(textColorOf(time), greyGrey5);
    EXPECT_EQ(time->getFontDefinition().fontName, "fonts/Arial Narrow.ttf");
    EXPECT_EQ(time->getFontDefinition().fontSize, 48);

    // Each button: 25u, its label, 15u, its arrow, 25u; both as wide as the wider one.
    MenuItemSprite* prev = button(0);
    MenuItemSprite* next = button(1);
    // In both buttons child 3 is the arrow and child 4 the label.
    auto* prevLabel = dynamic_cast<LabelTTF*>(prev->getChildren().at(4));
    auto* nextLabel = dynamic_cast<LabelTTF*>(next->getChildren().at(4));
    ASSERT_TRUE(prevLabel && nextLabel);
    EXPECT_EQ(prevLabel->getString(), "Previous");
    EXPECT_EQ(nextLabel->getString(), "Next");
    EXPECT_EQ(prevLabel->getFontDefinition().fontName, "fonts/Arial Narrow Bold.ttf");
    EXPECT_EQ(nextLabel->getFontDefinition().fontSize, 48);
    const float arrow = 48;
    // With u = 1.5 this is 37.5 + 22.5 + 48 + 37.5, so 145.5 points plus the wider label. It is
    // kept unrounded, because the padding and the name's width further down are worked out from
    // the unrounded value.
    const float bw = 25 * u + std::max(prevLabel->getContentSize().width, nextLabel->getContentSize().width) +
                     15 * u + arrow + 25 * u;
    // The button's size is cut to whole points: a label of 120 would give 265.5 and so a width of
    // 265. The height of 72 * u is exactly 108.
    EXPECT_EQ(prev->getContentSize(), (engine::SizeF{std::trunc(bw), std::trunc(72 * u)}));
    EXPECT_EQ(next->getContentSize(), prev->getContentSize());
    // Bottoms 2 x 28u above the window's bottom edge, 13u apart around the board's centre line.
    EXPECT_EQ(prev->getAnchorPoint(), (PointF{1, 0}));
    // The anchor is the bottom right corner, so the button's right edge ends 9.75 points left of
    // the centre line. The next button starts 9.75 right of it, which leaves the gap of 19.5. In
    // the overlay's space the bottom is 84 - 960 = -876.
    EXPECT_TRUE(near(prev->getPosition(), PointF{cx - 6.5f * u, 2 * 28 * u - kHeight / 2}));
    EXPECT_EQ(next->getAnchorPoint(), (PointF{0, 0}));
    EXPECT_TRUE(near(next->getPosition(), PointF{cx + 6.5f * u, 2 * 28 * u - kHeight / 2}));
    // The same height once more as a plain window number, which does not depend on the overlay's
    // origin.
    EXPECT_FLOAT_EQ(prev->convertToWorldSpace(PointF{}).y, 84);
    // The arrows outside, the labels inside, the pair centred in the button.
    const float w = prev->getContentSize().width, h = prev->getContentSize().height;
    // The space left over is split evenly. For the wider label this comes to 25 * u, or 37.5; the
    // button with the narrower label gets more on both sides.
    const float pPrev = (bw - (prevLabel->getContentSize().width + 15 * u + arrow)) / 2;
    const float pNext = (bw - (nextLabel->getContentSize().width + 15 * u + arrow)) / 2;
    // The arrow's left edge and the label's right edge are pinned at equal distances from the
    // button's sides. The next button is checked the same way, mirrored.
    EXPECT_EQ(prev->getChildren().at(3)->getPosition(), (PointF{pPrev, h / 2}));
    EXPECT_EQ(prev->getChildren().at(3)->getAnchorPoint(), (PointF{0, 0.5f}));
    EXPECT_EQ(prevLabel->getPosition(), (PointF{w - pPrev, h / 2}));
    EXPECT_EQ(prevLabel->getAnchorPoint(), (PointF{1, 0.5f}));
    EXPECT_EQ(nextLabel->getPosition(), (PointF{pNext, h / 2}));
    EXPECT_EQ(nextLabel->getAnchorPoint(), (PointF{0, 0.5f}));
    EXPECT_EQ(next->getChildren().at(3)->getPosition(), (PointF{w - pNext, h / 2}));
    EXPECT_EQ(next->getChildren().at(3)->getAnchorPoint(), (PointF{1, 0.5f}));

    // The name below the board, as wide as the two buttons and the gap between them.
    auto* name = dynamic_cast<LabelTTF*>(child(3));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Harbour Lights");
    EXPECT_EQ(name->getAnchorPoint(), (PointF{0.5f, 1}));
    EXPECT_TRUE(near(name->getPosition(), PointF{cx, b.minY() - 10 * u}));
    // Two button widths plus 13 * u, which is 2 * bw + 19.5. The unrounded bw is used here, not
    // the buttons' truncated width.
    EXPECT_EQ(name->getFontDefinition().dimensions.width, (bw + 6.5f * u) * 2);
    EXPECT_EQ(name->getFontDefinition().fontName, "fonts/Arial Narrow Bold.ttf");
    EXPECT_EQ(textColorOf(name), greyWhite);

    // The full-window item, added last.
    Node* leave = menu()->getChildren().back();
    // This item covers the buttons too. That a tap on a button still reaches the button is checked
    // by the tap test below.
    EXPECT_EQ(leave->getTag(), SolvedOverlay::kLeaveButtonTag);
    EXPECT_EQ(leave->getContentSize(), (engine::SizeF{kWidth, kHeight}));
    EXPECT_TRUE(near(leave->convertToWorldSpace(PointF{}), PointF{0, 0}));
    EXPECT_EQ(menu()->getChildrenCount(), 3);
}

// A button is live when its neighbour exists: index 0 has no previous puzzle, index 4 of 5 has no
// next one, and a volume of one puzzle has neither. The dark cases repeat this because a dead
// button is coloured differently there.
TEST_F(SolvedOverlayTest, ButtonColoursFollowThePuzzlesPlaceInItsVolume)
{
    struct Case {
        int index, volumeSize;
        bool dark;
        bool prevEnabled, nextEnabled;
    } cases[] = {
        {0, 5, false, false, true},  {4, 5, false, true, false}, {2, 5, false, true, true},
        {0, 1, false, false, false}, {0, 1, true, false, false}, {4, 5, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.volumeSize) + (c.dark ? " dark" : ""));
        // Answered before open(), because the overlay picks its colours while it is being built.
        TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", c.dark ? "true" : "false");
        Puzzle puzzle;
        puzzle.index = c.index;
        puzzle.volumeSize = c.volumeSize;
        open(puzzle);
        const Rgb8 pressed = ZTGenGuiUtils::getColorWithOpacity(familyBlack3, 110);
        // In dark mode a dead button keeps the live background and differs in its arrow and text
        // only; in light mode the background is mixed towards another colour.
        const Rgb8 disabledBackground =
            c.dark ? familyBlack3 : ZTGenGuiUtils::getColorInterpolated(familyBlack3, familyMid, 0.75f);
        const Rgb8 disabledText = ZTGenGuiUtils::getColorBlended(familyBlue, whiteBlack, c.dark ? 151 : 51);
        // Guards the test itself: if the mix came out equal to familyBlack3, the light cases could
        // not tell a dead button's background from a live one.
        ASSERT_FALSE(disabledBackground == familyBlack3 && !c.dark);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "previous" : "next");
            const bool enabled = i == 0 ? c.prevEnabled : c.nextEnabled;
            MenuItemSprite* item = button(i);
            EXPECT_TRUE(item->isEnabled());  // never put into its disabled state
            EXPECT_EQ(colorOf(item->getNormalImage()), enabled ? familyBlack3 : disabledBackground);
            // A dead button has the same background pressed and unpressed, so it shows no reaction
            // to a touch.
            EXPECT_EQ(colorOf(item->getSelectedImage()), enabled ? pressed : disabledBackground);
            EXPECT_EQ(colorOf(item->getDisabledImage()), disabledBackground);
            EXPECT_EQ(colorOf(item->getChildren().at(3)), enabled ? whiteBlue : disabledText);
            EXPECT_EQ(textColorOf(item->getChildren().at(4)), enabled ? whiteBlue : disabledText);
        }
    }
}

// A button without a neighbour swallows its tap: the expected list is then empty, so not even the
// exit call of the full-window item underneath may appear.
TEST_F(SolvedOverlayTest, ButtonsCallTheHostOnlyWhereThereIsAPuzzleToGoTo)
{
    const std::string prevCall = "GenPuzzleActivity.onNativePlayPrevPuzzle()";
    const std::string nextCall = "GenPuzzleActivity.onNativePlayNextPuzzle()";
    const std::string exitCall = "GenPuzzleActivity.onNativeExitPuzzle()";
    struct Case {
        int index, volumeSize;
        Calls prev, next;
    } cases[] = {
        {2, 5, {prevCall}, {nextCall}},
        {0, 5, {}, {nextCall}},
        {4, 5, {prevCall}, {}},
        {0, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.volumeSize));
        Puzzle puzzle;
        puzzle.index = c.index;
        puzzle.volumeSize = c.volumeSize;
        open(puzzle);
        // The calls are taken after each tap, so every expectation sees the effect of one tap
        // alone.
        tap(windowCentreOf(button(0)));
        EXPECT_EQ(TestHost::takeCalls(), c.prev);
        tap(windowCentreOf(button(1)));
        EXPECT_EQ(TestHost::takeCalls(), c.next);
        tap(PointF{10, kHeight - 10});  // anywhere else leaves the puzzle
        EXPECT_EQ(TestHost::takeCalls(), Calls{exitCall});
        const RectF b = board->getBoardFrame();
        // The middle of the board, in window points. The board itself is switched off, so this tap
        // too ends at the full-window item and leaves the puzzle.
        tap(PointF{b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2});
        EXPECT_EQ(TestHost::takeCalls(), Calls{exitCall});
    }
}

// The rule is a match at the end of the volume id: "2024-WeeklyBonus" fits and "WeeklyBonus-2"
// does not. "eeklyBonus" and the empty id are shorter than the text looked for and must come out
// as no match.
TEST_F(SolvedOverlayTest, WeeklyBonusVolumesHaveNoButtonsAndEveryTouchLeaves)
{
    struct Case {
        const char* volumeId;
        bool buttons;
    } cases[] = {
        {"2024-WeeklyBonus", false}, {"WeeklyBonus", false}, {"WeeklyBonus-2", true},
        {"eeklyBonus", true},        {"Bonus", true},        {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volumeId);
        Puzzle puzzle;
        puzzle.volumeId = c.volumeId;
        open(puzzle);
        // Two buttons and the full-window item, or the full-window item alone.
        EXPECT_EQ(menu()->getChildrenCount(), c.buttons ? 3 : 1);
        if (c.buttons)
            continue;
        // Where the previous button of another volume would be.
        const RectF b = boardFrame();
        // Adding half the window's width turns the overlay's x back into a window x. The point
        // lies 60 left of the centre line and at height 100, inside the span from 84 to 192 that a
        // previous button would fill.
        tap(PointF{kWidth / 2 + b.origin.x + b.size.width / 2 - 60, 100});
        EXPECT_EQ(TestHost::takeCalls(), Calls{"GenPuzzleActivity.onNativeExitPuzzle()"});
    }
}

// The label gets its text even when it is hidden, and it keeps its place in the stack, so the
// title must not move between the cases. Hours are not wrapped into days: 363599 seconds read 100
// h 59 min 59 s.
TEST_F(SolvedOverlayTest, PlayTimeShownOnlyWhenWantedAndPositiveWithTheStackInPlace)
{
    struct Case {
        int playTime;
        bool showTime;
        bool shown;
        const char* text;
    } cases[] = {
        {3723, true, true, "1|2|3"},  // 1 h 2 min 3 s
        {0, true, false, "0|0|0"},
        {3723, false, false, "1|2|3"},
        {59, true, true, "0|0|59"},
        {360000 + 3599, true, true, "100|59|59"},
    };
    // Negative until the first case stores the title's height; the later cases and the rebuilt
    // overlays are compared with that value.
    float titleY = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playTime);
        engine::UserDefaults::shared().setBoolForKey("Settings-ShowTime", c.showTime);
        Puzzle puzzle;
        puzzle.playTime = c.playTime;
        open(puzzle);
        board->updatePreferences();
        EXPECT_EQ(timeLabel()->getString(), c.text);
        EXPECT_EQ(timeLabel()->isVisible(), c.shown);
        if (titleY < 0)
            titleY = title()->getPosition().y;
        EXPECT_EQ(title()->getPosition().y, titleY);
        // Rebuilt with the setting the layer now holds.
        board->showCongratulations(ZTGenPuzzle::mainPuzzle());
        EXPECT_EQ(timeLabel()->isVisible(), c.shown);
        EXPECT_EQ(title()->getPosition().y, titleY);
    }
}

// The host's text is used as a printf format for three 64-bit integers, so a conversion that takes
// another type or another number of arguments would read arguments that are not there. Such a text
// has to be refused as a whole, with one warning, and the built-in format used.
TEST_F(SolvedOverlayTest, HostTimerTextIsAFormatOnlyWithThreeLongLongConversions)
{
    // Flags, widths, precisions, "%%" and the unsigned conversions are accepted: "%5.3lld%llu%llX"
    // turns 1, 2, 3 into "  00123". Among those refused, "*" would take an extra argument, "%n"
    // writes through a pointer, "%ld" and "%d" name other types, and a lone "%" at the end is
    // unfinished.
    struct Case {
        const char* format;
        const char* text;  // none: refused, the fallback shows
    } cases[] = {
        {"%lld:%02lld:%02lld", "1:02:03"},
        {"Time %lld h %02lld min %02lld s", "Time 1 h 02 min 03 s"},
        {"%% %-3lld|%+lld|%#llx %%", "% 1  |+2|0x3 %"},
        {"%5.3lld%llu%llX", "  001" "23"},
        {"", nullptr},
        {"no time", nullptr},
        {"%lld:%lld", nullptr},
        {"%lld:%lld:%lld:%lld", nullptr},
        {"%s %lld %lld", nullptr},
        {"%n%lld%lld%lld", nullptr},
        {"%*lld:%lld:%lld", nullptr},
        {"%lld:%.*lld:%lld", nullptr},
        {"%ld:%ld:%ld", nullptr},
        {"%d:%d:%d", nullptr},
        {"%lld:%lld:%llf", nullptr},
        {"%1$lld:%2$lld:%3$lld", nullptr},
        {"%999lld:%lld:%lld", nullptr},
        {"%lld:%lld:%lld%", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        setTimerFormat(c.format);
        open(Puzzle{});
        // The first case's format gives the same text as the fallback, so for that one only the
        // empty list of warnings shows that it was accepted.
        EXPECT_EQ(timeLabel()->getString(), c.text ? c.text : "1:02:03");
        Calls warnings;
        // Taking the log empties it for the next case. Other lines may have been logged while
        // opening, so only those naming the timer text are kept.
        for (const std::string& line : log.take())
            if (line.find("AllCongratulationsTimerMessage") != std::string::npos)
                warnings.push_back(line);
        if (c.text)
            EXPECT_EQ(warnings, Calls{});
        else
            EXPECT_EQ(warnings, Calls{std::string("W/kelvo: AllCongratulationsTimerMessage \"") + c.format +
                                      "\" is no format of three 64-bit integers; using \"%lld:%02lld:%02lld\""});
    }
}

// The buttons' bottoms stand at twice a margin that is normally 28 * u. On a tablet the margin
// shrinks to the free space above the icon when that is smaller: 30 points free would put the
// buttons at 60 and not at 84.
TEST_F(SolvedOverlayTest, OnATabletButtonsRiseNoHigherThanTheSpaceLeftAboveTheIcon)
{
    open(Puzzle{});
    struct Case {
        bool tablet;
        float boardTop;
        bool squeezed;  // the free space above the icon is below 28u
    } cases[] = {{true, 1000, false}, {true, 1700, true}, {false, 1700, true}};  // a phone keeps 28u
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tablet) + " " + std::to_string(c.boardTop));
        TestHost::setAnswer("GenAppUtils.isDeviceTablet", c.tablet ? "true" : "false");
        // The frame starts at height 600, so subtracting that from the height puts its top edge at
        // boardTop.
        board->frame = RectF{{300, 600}, {480, c.boardTop - 600}};
        // Lays the overlay out again for the new frame and device kind without opening the puzzle
        // anew.
        board->showCongratulations(ZTGenPuzzle::mainPuzzle());
        const float free = kHeight - icon()->convertToWorldSpace(PointF{0, icon()->getContentSize().height}).y;
        // Makes sure that the case really produces the situation it stands for; otherwise the
        // minimum below might never pick the free space.
        EXPECT_EQ(free < 28 * u, c.squeezed);
        const float y0 = c.tablet ? std::min(28 * u, free) : 28 * u;
        EXPECT_NEAR(button(0)->convertToWorldSpace(PointF{}).y, 2 * y0, 1e-3);
        EXPECT_NEAR(button(1)->convertToWorldSpace(PointF{}).y, 2 * y0, 1e-3);
    }
}

// With an empty name the label is left out altogether and not added blank, so the menu moves up to
// index 3.
TEST_F(SolvedOverlayTest, NamelessPuzzleHasNoLabelBelowTheBoard)
{
    Puzzle puzzle;
    puzzle.name = nullptr;
    open(puzzle);
    ASSERT_EQ(overlay()->getChildrenCount(), 4);
    EXPECT_NE(dynamic_cast<engine::Menu*>(child(3)), nullptr);
}

TEST_F(SolvedOverlayTest, ClearingRemovesTheOverlayAndShowingAgainKeepsOne)
{
    open(Puzzle{});
    board->showCongratulations(ZTGenPuzzle::mainPuzzle());
    // Showing the overlay a second time replaces the first one; two layers with the same tag would
    // give a count of 2.
    EXPECT_EQ(std::count_if(background->getChildren().begin(), background->getChildren().end(),
                            [](Node* node) { return node->getTag() == SolvedOverlay::kTag; }),
              1);
    board->clearCongratulations();
    EXPECT_EQ(overlay(), nullptr);
    // Removing the overlay also gives the board its touches back.
    EXPECT_TRUE(board->isTouchEnabled());
}

TEST_F(SolvedOverlayTest, OverlayDrawsOverTheSolvedBoard)
{
    open(Puzzle{});
    // The board's cells, where the layer draws them.
    engine::LayerColor* cells = engine::LayerColor::create(cellsColor, 255);
    cells->setContentSize(board->getBoardSize());
    cells->setPosition(0, 0);
    // The negative order draws the cells behind the board's other children.
    board->addChild(cells, -1);
    // The new layer reaches the screen only with another frame, so this has to come before the
    // pixels are read.
    frame();
    ASSERT_TRUE(engine::GLView::shared().readPixels(&pixels_));
    saveRender();
    const RectF b = board->getBoardFrame();
    // The board's middle must keep the plain cell colour, which shows that the overlay lays no
    // tint over it.
    EXPECT_TRUE(colorNear(static_cast<int>(b.origin.x + b.size.width / 2), static_cast<int>(b.origin.y + b.size.height / 2),
                          cellsColor));
    // The icon: the host's grey disc tinted; a button's background; the scene's background where
    // the full-window item covers nothing visible.
    const PointF iconCentre = windowCentreOf(icon());
    const Rgb8 grey{128, 128, 128};
    // Tinting multiplies channel by channel: 128 * 255 / 255, 128 * 128 / 255 and 128 * 0 / 255
    // give 128, 64, 0.
    const Rgb8 tinted{static_cast<uint8_t>(grey.r * familyWhite.r / 255), static_cast<uint8_t>(grey.g * familyWhite.g / 255),
                      static_cast<uint8_t>(grey.b * familyWhite.b / 255)};
    EXPECT_TRUE(colorNear(static_cast<int>(iconCentre.x), static_cast<int>(iconCentre.y), tinted, 4));
    // A point 30 right and 10 up from the button's lower left corner. The label starts at least
    // 37.5 in, so only the background is there.
    const PointF corner = button(1)->convertToWorldSpace(PointF{30, 10});
    EXPECT_TRUE(colorNear(static_cast<int>(corner.x), static_cast<int>(corner.y), familyBlack3, 4));
    EXPECT_TRUE(colorNear(20, static_cast<int>(kHeight) - 20, backgroundColor));
}

}  // namespace
