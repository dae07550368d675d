// The bridges board's layout: sizes and zoom limits of a phone, the node tree with its containers,
// the number textures (their pictures kept between boards of one side) and the thicker lines of
// large grids, the orientation change, and a board whose puzzle data was rejected.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "BoardSceneFixture.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Action.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelUpdateNotification.h"
#include "kelvo/KelvoApplication.h"

namespace {

using engine::PointF;
using engine::SizeF;

// Two islands of number 1 at the left of the top row of an otherwise empty grid.
PuzzleFile emptyGrid(int width, int height)
{
    PuzzleFile puzzle{width, height, {}, "1 1", "0 1 1"};
    for (int row = 0; row < height; ++row) {
        std::string text;
        for (int col = 0; col < width; ++col)
            text += (col ? " " : "") + std::string(row == 0 && col == 0 ? "0" : row == 0 && col == 2 ? "1" : "-1");
        puzzle.rows.push_back(text);
    }
    return puzzle;
}

std::string readSample(const char* id)
{
    std::string text;
    EXPECT_TRUE(engine::FileUtils::shared().getStringFromFile(std::string(KELVO_SAMPLE_DIR "/") + id + ".pzf.xml", &text));
    return text;
}

class ZTKelGuiBoardLayoutTest : public BoardSceneFixture {
protected:
    // Opens a sample puzzle file as it is.
    void openSample(const char* id)
    {
        ASSERT_TRUE(scene.open(readSample(id)));
    }
    // The application object in the foreground, as the host starts it. Counted, since the events it
    // sends keep it as their sender until the pool drains.
    static engine::RefPtr<KelvoApplication> launchApplication()
    {
        engine::RefPtr<KelvoApplication> application = engine::autoreleased(new KelvoApplication());
        EXPECT_TRUE(application->didFinishLaunching());
        return application;
    }
    // The device turned: the window follows, then the board hears of it.
    void turnTo(int orientation)
    {
        TestHost::setAnswer("GenPuzzleActivity.getNativeDeviceOrientation", std::to_string(orientation));
        scene.setWindow(orientation % 2 ? SizeF{kHeight, kWidth} : SizeF{kWidth, kHeight});
        board->rotateBoardToOrientation();
    }
};

TEST_F(ZTKelGuiBoardLayoutTest, SevenBySevenOnAPhoneAtZoomFactorOne)
{
    openSample("KelvoB0701");
    ASSERT_TRUE(show());
    EXPECT_EQ(board->getCellSize(), 32);
    EXPECT_EQ(board->getCellsOffset(), (PointF{4, 4}));
    EXPECT_EQ(board->getMargin(), 4);
    // Six cells across the shorter usable side at the maximum zoom: (320 - 2 x 4) / 6 / 32.
    const float maxZoom = 312.0f / 6 / 32;
    EXPECT_FLOAT_EQ(board->getMaxZoom(), maxZoom);
    for (SizeF window : {SizeF{100, 100}, SizeF{2000, 900}})
        EXPECT_FLOAT_EQ(board->getMaxZoomForWinSize(window), maxZoom);
    EXPECT_FLOAT_EQ(board->getMinZoom(), board->getInitialZoom());
    // The whole board with the margin, but no cell wider than a seventh of the usable width.
    EXPECT_FLOAT_EQ(board->getInitialZoom(), std::min(312.0f / 232, 312.0f / 7 / 32));
    EXPECT_DOUBLE_EQ(board->getTouches().getTapTime(), 0.49);
    EXPECT_DOUBLE_EQ(board->getTouches().getLongPressDelay(), 0.5);
    EXPECT_FLOAT_EQ(board->getTouches().getTapSlop(), 20);    // 10 x density 2
    EXPECT_FLOAT_EQ(board->getTouches().getPressSlop(), 16);  // 8 x density 2
    // The numbers are rendered for the maximum zoom, each in its square, all in one texture.
    EXPECT_FLOAT_EQ(board->getLabelScale(), maxZoom);
    engine::TextureAtlas* atlas = board->getCachedLabelAtlas(maxZoom);
    ASSERT_TRUE(atlas);
    const int two = board->getLabelPicture(maxZoom, 2);
    ASSERT_GE(two, 0);
    EXPECT_EQ(atlas->getEntry(static_cast<size_t>(two)).size, (SizeF{52, 52}));
    EXPECT_EQ(board->getLabelPicture(maxZoom, 9), -1);  // no island of this board has it
    for (int island = 0; island < board->hasBoard()->getCellsCount(); ++island) {
        EXPECT_EQ(board->getLabelSprite(island)->getTexture(), atlas->getTexture());
        EXPECT_EQ(board->getLabelSprite(island)->getContentSize(), (SizeF{52, 52}));
    }
    EXPECT_EQ(ZTKelGuiBoard::getLabelFontSize(2, 52), static_cast<int>(0.8f * maxZoom * 32));
    for (int orientation : {1, 2, 3, 0}) {
        turnTo(orientation);
        EXPECT_EQ(board->getBoardSize(), (SizeF{232, 232})) << "orientation " << orientation;
    }
}

TEST_F(ZTKelGuiBoardLayoutTest, TabletKeepsWiderGapsAndShowsMoreCells)
{
    // The zoom factor of this process stays 1; only the kind of device changes.
    TestHost::setAnswer("GenAppUtils.isDeviceTablet", "true");
    openSample("KelvoB0701");
    ASSERT_TRUE(show());
    EXPECT_EQ(board->getCellsOffset(), (PointF{8, 8}));
    EXPECT_EQ(board->getMargin(), 8);
    EXPECT_EQ(board->getBoardSize(), (SizeF{240, 240}));
    // Ten cells across the shorter usable side at the maximum zoom, twelve at the initial one.
    EXPECT_FLOAT_EQ(board->getMaxZoom(), 304.0f / 10 / 32);
    EXPECT_FLOAT_EQ(board->getInitialZoom(), std::min(304.0f / 240, 304.0f / 12 / 32));
    EXPECT_FLOAT_EQ(board->getLabelScale(), 304.0f / 10 / 32);
}

TEST_F(ZTKelGuiBoardLayoutTest, NumbersKeptBetweenBoardsAreThoseOfTheirSide)
{
    // The pictures of one opening serve the next only at the same side: a phone, a tablet, the phone.
    struct Case {
        const char* tablet;
        float side;
    };
    for (Case c : {Case{"false", 312.0f / 6}, Case{"true", 304.0f / 10}, Case{"false", 312.0f / 6}}) {
        SCOPED_TRACE(c.tablet);
        TestHost::setAnswer("GenAppUtils.isDeviceTablet", c.tablet);
        openSample("KelvoB0701");
        ASSERT_TRUE(show());
        const float scale = board->getLabelScale();
        engine::TextureAtlas* atlas = board->getCachedLabelAtlas(scale);
        ASSERT_TRUE(atlas);
        for (int number = 1; number <= 8; ++number) {
            const int picture = board->getLabelPicture(scale, number);
            if (picture >= 0) {
                EXPECT_EQ(atlas->getEntry(static_cast<size_t>(picture)).size, (SizeF{std::ceil(c.side), std::ceil(c.side)}))
                    << "number " << number;
            }
        }
        manager.end();
    }
}

TEST_F(ZTKelGuiBoardLayoutTest, NodeTreeOfContainersAndIslands)
{
    ASSERT_TRUE(open(ringPuzzle(), "0 1 1 3 4 2"));
    ASSERT_TRUE(show());
    struct Container {
        int tag, zOrder, children;
    } containers[] = {{3, 3, 10}, {5, 4, 8}, {4, 6, 8}, {6, 7, 8}, {2, 8, 8}};
    for (const Container& c : containers) {
        engine::Node* container = board->getChildByTag(c.tag);
        ASSERT_TRUE(container) << "tag " << c.tag;
        EXPECT_EQ(container->getZOrder(), c.zOrder) << "tag " << c.tag;
        EXPECT_EQ(container->getChildrenCount(), c.children) << "tag " << c.tag;
    }
    EXPECT_TRUE(board->getChildByTag(6)->isVisible());
    ASSERT_TRUE(board->getCursor());
    EXPECT_EQ(board->getCursor()->getParent(), board.get());
    EXPECT_EQ(board->getCursor()->getZOrder(), 100);
    EXPECT_FALSE(board->getCursor()->isVisible());
    // The layer took the cell centres' rectangle from the grid before the offset was set.
    EXPECT_EQ(board->getCursorBounds(), (engine::RectF{{16, 16}, {128, 128}}));
    // Ring, disc and X cover the island's cell square; the number sits at its centre.
    const float cs = cell();
    for (int island : {0, 4, 7}) {
        PointF anchor = board->getCellAnchorByIndex(island);
        EXPECT_EQ(board->getRingSprite(island)->getPosition(), anchor);
        EXPECT_EQ(board->getDiscSprite(island)->getPosition(), anchor);
        EXPECT_EQ(board->getXNode(island)->getPosition(), anchor);
        EXPECT_EQ(board->getLabelSprite(island)->getPosition(), centre(island));
        EXPECT_FLOAT_EQ(board->getRingSprite(island)->getContentSize().width * board->getRingSprite(island)->getScale(), cs);
    }
    // A bridge is drawn from centre to centre in its node's coordinates.
    ZTKelBridgeNode* bar = board->getBridgeNode(B34);
    EXPECT_EQ(bar->getCount(), 2);
    EXPECT_EQ(bar->getPosition(), board->getCellAnchorByIndex(3));
    EXPECT_EQ(bar->getStart(), (PointF{cs / 2, cs / 2}));
    EXPECT_EQ(bar->getEnd(), (PointF{4 * cs + cs / 2, cs / 2}));
    EXPECT_EQ(bar->getBgWidth(), static_cast<int>(cs * 0.4f));
    EXPECT_FALSE(bar->getShowBg());
    EXPECT_EQ(board->getBridgeNode(B01)->getCount(), 1);
    EXPECT_EQ(board->getBridgeNode(B12)->getCount(), 0);
    EXPECT_FALSE(board->getBridgeNode(10));
    EXPECT_FALSE(board->getRingSprite(8));
    EXPECT_FALSE(board->getRingSprite(-1));
}

TEST_F(ZTKelGuiBoardLayoutTest, GridsBeyond520CellsGetThickerLines)
{
    struct Case {
        int width, height;
        float ringStroke;  // at the maximum zoom s = 1.625: the stroke times s
        float lineWidth;   // of a bridge, 2 x 0.75 at most 520 cells
    } cases[] = {{26, 20, 1.625f, 1.5f}, {30, 20, 1.2f * 1.625f, 1.65f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ASSERT_TRUE(open(emptyGrid(c.width, c.height)));
        TestHost::takeCalls();
        ASSERT_TRUE(show());
        EXPECT_FLOAT_EQ(board->getBridgeNode(0)->getWidth(), c.lineWidth);
        bool ringMade = false;
        for (const std::string& call : TestHost::takeCalls())
            if (call.find("createCircleBitmapFillStroke") != std::string::npos &&
                call.find("0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0") != std::string::npos) {
                float stroke = std::stof(call.substr(call.rfind(", ") + 2));
                EXPECT_NEAR(stroke, c.ringStroke, 1e-4);
                ringMade = true;
            }
        EXPECT_TRUE(ringMade);
        manager.end();
    }
}

TEST_F(ZTKelGuiBoardLayoutTest, NumbersOfSeveralDigitsFitTheirSquare)
{
    const float side = 52;
    for (int number : {1, 8, 10, 88, 888, -2147483647}) {
        SCOPED_TRACE(number);
        int fontSize = ZTKelGuiBoard::getLabelFontSize(number, side);
        engine::FontDefinition font;
        font.fontName = "fonts/Arial.ttf";
        font.fontSize = fontSize;
        engine::Image* image = engine::TextRenderer::renderText(std::to_string(number), font);
        ASSERT_TRUE(image);
        EXPECT_LE(image->getWidth(), side);
        EXPECT_LE(image->getHeight(), side);
        if (number < 10 && number > 0) {
            EXPECT_EQ(fontSize, 41);
        }
    }
}

TEST_F(ZTKelGuiBoardLayoutTest, TurningInTheForegroundAnimatesNumbersAndZoom)
{
    ASSERT_TRUE(open(ringPuzzle(), "0 1 1"));
    ASSERT_TRUE(show());
    engine::RefPtr<KelvoApplication> application = launchApplication();
    const PointF before = board->getPosition();
    turnTo(1);
    EXPECT_EQ(board->getOrientation().getValue(), 1);
    EXPECT_EQ(board->getPosition(), (PointF{before.y, before.x}));
    engine::Action* animation = board->getActionByTag(ZTKelGuiBoard::kRotationTag);
    ASSERT_TRUE(animation);
    for (int island = 0; island < 8; ++island) {
        EXPECT_FLOAT_EQ(board->getLabelSprite(island)->getRotation(), -90);
        EXPECT_EQ(board->getLabelSprite(island)->getNumberOfRunningActions(), 1);
        EXPECT_EQ(board->getLabelSprite(island)->getPosition(), centre(island));
    }
    // The same orientation again while the animation runs changes nothing.
    turnTo(1);
    EXPECT_EQ(board->getActionByTag(ZTKelGuiBoard::kRotationTag), animation);
    EXPECT_FLOAT_EQ(board->getLabelSprite(0)->getRotation(), -90);

    wait(0.35);
    EXPECT_FALSE(board->getActionByTag(ZTKelGuiBoard::kRotationTag));
    for (int island = 0; island < 8; ++island)
        EXPECT_NEAR(board->getLabelSprite(island)->getRotation(), 0, 1e-3);
    // In orientation 1 the model's rows run along x: island 3 (row 2) is right of island 0.
    EXPECT_GT(centre(3).x, centre(0).x);
    EXPECT_EQ(centre(3).y, centre(0).y);
    ZTKelBridgeNode* down = board->getBridgeNode(B03);
    EXPECT_EQ(down->getEnd() - down->getStart(), centre(3) - centre(0));
}

TEST_F(ZTKelGuiBoardLayoutTest, TurningInTheBackgroundPlacesEverythingAtOnce)
{
    ASSERT_TRUE(open(ringPuzzle(), "0 1 1"));
    ASSERT_TRUE(show());
    engine::RefPtr<KelvoApplication> application = launchApplication();
    application->didEnterBackground();
    turnTo(1);
    EXPECT_FALSE(board->getActionByTag(ZTKelGuiBoard::kRotationTag));
    EXPECT_EQ(board->getNumberOfRunningActions(), 0);
    for (int island = 0; island < 8; ++island) {
        EXPECT_FLOAT_EQ(board->getLabelSprite(island)->getRotation(), 0);
        EXPECT_EQ(board->getLabelSprite(island)->getNumberOfRunningActions(), 0);
    }
    // Already at the default zoom and position of the turned window.
    EXPECT_FLOAT_EQ(board->getScale(), board->getInitialZoom());
    const PointF placed = board->getPosition();
    board->pan(placed, nullptr);
    EXPECT_EQ(board->getPosition(), placed);
    EXPECT_GT(centre(3).x, centre(0).x);
}

TEST_F(ZTKelGuiBoardLayoutTest, RejectedPuzzleDataShowsAnEmptyFramedBoard)
{
    PuzzleFile broken = ringPuzzle();
    broken.solution = "0 1 1 0 99 1";
    ASSERT_TRUE(open(broken, "0 1 1"));
    ASSERT_EQ(model()->getCellsCount(), 0);
    ASSERT_TRUE(show());
    EXPECT_TRUE(board->isVisible());
    EXPECT_FALSE(board->getRingSprite(0));
    EXPECT_FALSE(board->getBridgeNode(0));
    renderFrame();
    // The frame line along the board's left edge, the white board inside it.
    PointF lowerLeft = windowPoint(PointF{0, 0});
    PointF upperRight = windowPoint(PointF{board->getBoardSize().width, board->getBoardSize().height});
    const int midY = static_cast<int>((lowerLeft.y + upperRight.y) / 2);
    EXPECT_TRUE(colorNear(static_cast<int>(lowerLeft.x), midY, colors().frameColor, 40));
    EXPECT_TRUE(colorNear(static_cast<int>((lowerLeft.x + upperRight.x) / 2), midY, engine::Rgb8{255, 255, 255}, 3));

    // Touches, events and actions find nothing to act on.
    const PointF middle{board->getBoardSize().width / 2, board->getBoardSize().height / 2};
    tap(middle);
    press(middle);
    stroke({middle, middle + PointF{20, 0}, middle + PointF{60, 0}});
    post(NOTIFY_CELL_CHANGED, ZTGenModelUpdateNotification::create(NOTIFY_CELL_CHANGED, model(), 0, nullptr, nullptr));
    post(NOTIFY_ACTION_CHECK_PUZZLE);
    post(NOTIFY_SYSTEM_PUZZLE_RELOADING);
    board->highlightPathsAndErrors();
    board->updateAll();
    EXPECT_EQ(board->getPathIsland(), -1);
    EXPECT_EQ(board->getTappedIsland(), -1);
    EXPECT_EQ(board->getDragStartIsland(), -1);
    renderFrame();
}

}  // namespace
