// The board layer's geometry: the first layout, cells and layer points in the four orientations,
// the zoom limits and the pan limits with their edge cases, re-layout for a new window, the solved
// square, and the cursor kept in the window.
#include <cmath>
#include <limits>

#include "BoardFixture.h"
#include "engine/base/Array.h"
#include "engine/scene/Action.h"
#include "generic/model/ZTGenModelEvents.h"

namespace {

using engine::PointF;
using engine::SizeF;

class ZTGenGuiBoardGeometryTest : public BoardFixture {};

void expectPoint(PointF actual, PointF expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

TEST_F(ZTGenGuiBoardGeometryTest, FirstLayoutComesOneFrameLaterAtTheInitialZoom)
{
    open();
    int loaded = 0;
    engine::Object observer;
    engine::NotificationCenter::shared().addObserver(&observer, NOTIFY_SYSTEM_PUZZLE_LOADED,
                                                     [&](engine::Object* sender) { loaded += sender == board.get(); });
    run();
    ASSERT_TRUE(board);
    EXPECT_FALSE(board->isVisible());
    EXPECT_FALSE(board->isTouchEnabled());
    EXPECT_EQ(board->getCursor(), nullptr);
    EXPECT_EQ(board->getCursorBounds(), (engine::RectF{{20, 20}, {120, 80}}));
    expectPoint(board->getCellsOrigin(), {0, 120});
    EXPECT_EQ(board->getTouches().getPressSlop(), 20);  // density 2
    EXPECT_EQ(board->getTouches().getTapSlop(), 40);
    EXPECT_EQ(loaded, 0);

    frame();
    EXPECT_TRUE(board->isVisible());
    EXPECT_TRUE(board->isTouchEnabled());
    EXPECT_EQ(loaded, 1);
    EXPECT_FLOAT_EQ(board->getScale(), 1.75f);  // (320 - 2 x 20) / 160
    expectPoint(board->getPosition(), {20, 250});
    EXPECT_TRUE(board->getIsAtDefaultZoom());
    EXPECT_FLOAT_EQ(board->getMinZoom(), 0.425f);  // a cell of 17 points
    EXPECT_FLOAT_EQ(board->getMaxZoom(), 2.4f);
    const engine::RectF frame = board->getBoardFrame();
    EXPECT_EQ(frame, (engine::RectF{{20, 250}, {279, 209}}));
    engine::NotificationCenter::shared().removeAllObservers(&observer);
}

TEST_F(ZTGenGuiBoardGeometryTest, NoOpenPuzzleNoLayer)
{
    EXPECT_EQ(TestBoard::create(), nullptr);
}

// Rows and columns of layer points in each orientation (3 rows, 4 columns, cells of 40 points,
// the grid shifted by (5, 7)), and the corners that map back.
TEST_F(ZTGenGuiBoardGeometryTest, CellsOfLayerPointsInFourOrientations)
{
    open();
    show();
    board->setCellsOffset(PointF{5, 7});
    struct Case {
        int orientation;
        PointF point;
        int row, col;
    };
    const Case cases[] = {
        {0, {5.5f, 7.5f}, 2, 0}, {1, {5.5f, 7.5f}, 0, 0}, {2, {5.5f, 7.5f}, 0, 3}, {3, {5.5f, 7.5f}, 2, 3},
        {0, {46, 88}, 0, 1},     {1, {46, 88}, 1, 2},     {2, {46, 88}, 2, 2},     {3, {46, 88}, 1, 1},
        {7, {46, 88}, 0, 1},  // any other value maps as 0
        {0, {4, 6}, 3, -1},      {1, {4, 6}, -1, -1},     {2, {4, 6}, -1, 4},      {3, {4, 6}, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " at " << c.point.x << "," << c.point.y);
        board->setOrientation(Orientation(c.orientation));
        ZTGenModelPosition* cell = board->getCellPositionAt(c.point);
        EXPECT_EQ(cell->getRow(), c.row);
        EXPECT_EQ(cell->getCol(), c.col);
        const PointF corner = board->getCellAnchorAt(c.point);
        expectPoint(board->getCellAnchorByPosition(cell), corner);
        expectPoint(board->getCellCenterByPosition(cell), {corner.x + 20, corner.y + 20});
        expectPoint(board->getCellCenterAt(c.point), {corner.x + 20, corner.y + 20});
    }
}

TEST_F(ZTGenGuiBoardGeometryTest, OnlyCellsOfTheGridAreOnTheBoard)
{
    open();
    show();
    // Islands 0 to 3 sit in the corners; the rest of the grid is water, which has no cell index.
    EXPECT_EQ(board->getCellIndexAt(PointF{10, 110}), 0);   // row 0, column 0
    EXPECT_EQ(board->getCellIndexAt(PointF{150, 10}), 3);   // row 2, column 3
    EXPECT_TRUE(board->getIsPointOnBoard(PointF{150, 110}));
    EXPECT_FALSE(board->getIsPointOnBoard(PointF{60, 60}));
    expectPoint(board->getCellCenterByIndex(1), {140, 100});
    const float far = std::numeric_limits<float>::max();
    for (PointF off : {PointF{-1, 10}, PointF{10, 121}, PointF{far, -far}, PointF{std::nanf(""), 10}}) {
        EXPECT_LT(board->getCellIndexAt(off), 0);
        EXPECT_FALSE(board->getIsPointOnBoard(off));
    }
    // A null position (an index without a cell) gives a finite corner.
    const PointF corner = board->getCellAnchorByIndex(99);
    EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
}

TEST_F(ZTGenGuiBoardGeometryTest, ZoomKeepsItsAnchorAndStaysInItsLimits)
{
    open();
    show();
    // Anchor (80, 60) sits at window (160, 355); the pan limits then keep y at 172.
    EXPECT_FLOAT_EQ(board->zoom(5, PointF{80, 60}), 2.4f);
    expectPoint(board->getPosition(), {-32, 172});
    EXPECT_FALSE(board->getIsAtDefaultZoom());
    EXPECT_FLOAT_EQ(board->zoom(0.01f, PointF{}), 0.425f);
    EXPECT_FLOAT_EQ(board->zoom(std::nanf(""), PointF{}), 0.425f);
    EXPECT_FLOAT_EQ(board->zoom(1.75f, PointF{}), 1.75f);
    EXPECT_TRUE(board->getIsAtDefaultZoom());

    // With the maximum below the minimum, every request ends at the maximum.
    BoardTuning lowCeiling;
    lowCeiling.maxZoomPhone = lowCeiling.maxZoomTablet = 0.3f;
    show(lowCeiling);
    for (float scale : {0.1f, 1.0f, 5.0f})
        EXPECT_FLOAT_EQ(board->zoom(scale, PointF{}), 0.3f);
}

TEST_F(ZTGenGuiBoardGeometryTest, PanLimits)
{
    open();
    show();
    board->zoom(2.4f, PointF{});  // 384 x 288: wider than the window, shorter than it
    struct Case {
        PointF asked, result;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case wide[] = {{{-1000, -1000}, {-84, 172}}, {{1000, 1000}, {20, 172}}, {{0, 0}, {0, 172}},
                         {{std::nanf(""), -inf}, {20, 172}}};
    for (const Case& c : wide) {
        board->pan(c.asked, nullptr);
        expectPoint(board->getPosition(), c.result);
    }
    // A board smaller than the window less the margins is centred horizontally, its top edge the
    // horizontal gap (126) below the window's top, whatever is asked.
    board->zoom(0.425f, PointF{});
    for (PointF asked : {PointF{-1000, -1000}, PointF{1000, 1000}, PointF{126, 303}, PointF{inf, std::nanf("")}}) {
        board->pan(asked, nullptr);
        expectPoint(board->getPosition(), {126, 303});
    }
}

TEST_F(ZTGenGuiBoardGeometryTest, AnimatedZoomAndPanCollectTheirActions)
{
    open();
    show();
    engine::Array* actions = engine::Array::create();
    EXPECT_FLOAT_EQ(board->zoom(2, PointF{}, actions), 2.0f);
    EXPECT_EQ(actions->count(), 2);  // a scale-to and a move-to
    EXPECT_FLOAT_EQ(board->getScale(), 1.75f);
    board->runAction(engine::Spawn::createWithArray(actions));
    frame(0.1);
    EXPECT_GT(board->getScale(), 1.75f);
    frame(0.2);
    EXPECT_FLOAT_EQ(board->getScale(), 2.0f);
}

TEST_F(ZTGenGuiBoardGeometryTest, ReLayoutKeepsADefaultZoomAtTheNewWindowsDefault)
{
    open();
    show();
    setWindow(SizeF{480, 320});
    board->rotateBoardToOrientation();
    EXPECT_FLOAT_EQ(board->getScale(), 280.0f / 120);
    EXPECT_TRUE(board->getIsAtDefaultZoom());

    // A zoom of the player's own is kept (within the new limits).
    board->zoom(2, PointF{});
    setWindow(SizeF{kWidth, kHeight});
    board->rotateBoardToOrientation();
    EXPECT_FLOAT_EQ(board->getScale(), 2.0f);
    EXPECT_FALSE(board->getIsAtDefaultZoom());
}

TEST_F(ZTGenGuiBoardGeometryTest, SolvedBoardSitsInTheSolvedSquare)
{
    TestHost::setAnswer("GenAppUtils.getDeviceDensity", "3");
    setWindow(SizeF{1080, 1920});
    open();
    model()->solve();
    show();
    // u = 1.5: side min(1920 - 336 - 259.5, 1080) - 168 = 912, centred, at y min(1500, 504).
    EXPECT_EQ(board->getBoardCongratulationsBoundsForWinSize(SizeF{1080, 1920}),
              (engine::RectF{{84, 504}, {912, 912}}));
    // Half the maximum zoom 2.4 x 1080 / 320 is below 912 / 160.
    EXPECT_FLOAT_EQ(board->getMinZoom(), 4.05f);
    EXPECT_FLOAT_EQ(board->getScale(), 4.05f);
    // Centred horizontally in the square, top edges aligned, whatever is asked.
    expectPoint(board->getPosition(), {216, 930});
    board->pan(PointF{-5000, 7}, nullptr);
    expectPoint(board->getPosition(), {216, 930});
    // The overlay took the touches; clearing it gives them back.
    EXPECT_FALSE(board->isTouchEnabled());
    EXPECT_FALSE(board->getCursor()->isVisible());
    board->clearCongratulations();
    EXPECT_TRUE(board->isTouchEnabled());

    // On a tablet the side is at most 0.67 of the shorter window side.
    TestHost::setAnswer("GenAppUtils.isDeviceTablet", "true");
    EXPECT_FLOAT_EQ(board->getBoardCongratulationsBoundsForWinSize(SizeF{1080, 1920}).size.width, 0.67f * 1080);
}

TEST_F(ZTGenGuiBoardGeometryTest, CursorMovesAmongTheCellCentresAndStaysInTheWindow)
{
    open();
    show();
    ZTGenGuiCursor* cursor = board->getCursor();
    expectPoint(cursor->getPosition(), {60, 60});  // the centre cell (1, 1)
    board->refreshCursorLocation(PointF{500, -500});
    expectPoint(cursor->getPosition(), {140, 20});
    EXPECT_EQ(model()->getSelectedCell()->getRow(), 2);
    EXPECT_EQ(model()->getSelectedCell()->getCol(), 3);

    // Panned far out of the window, the cursor's cell is off-screen but the cursor is not.
    board->zoom(2.4f, PointF{});
    board->pan(PointF{-1000, 0}, nullptr);  // x -84: layer x 170 is window x 324
    cursor->setPosition(PointF{170, 20});
    EXPECT_NEAR(board->convertToWorldSpace(cursor->getPosition()).x, 320, 1e-3);
    cursor->setBoundingOffset(10);
    cursor->setPosition(PointF{170, 20});
    EXPECT_NEAR(board->convertToWorldSpace(cursor->getPosition()).x, 310, 1e-3);
    cursor->setIsBounded(false);
    cursor->setPosition(PointF{170, 20});
    expectPoint(cursor->getPosition(), {170, 20});
    // Without a parent nothing bounds it.
    ZTGenGuiCursor* loose = ZTGenGuiCursor::create();
    loose->setPosition(PointF{-5000, 5000});
    expectPoint(loose->getPosition(), {-5000, 5000});
}

}  // namespace
