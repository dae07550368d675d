// What the generic application does beyond the bridges one, with the shell tests' application:
// the dark overlay over the board, which follows the host's appearance, and a rotation that
// re-lays every board once, a repeated size none, a surface of no size the smallest one.
#include "ShellApplication.h"
#include "ShellFixture.h"
#include "engine/scene/LayerColor.h"

namespace {

class GenericApplicationTest : public ShellFixture {
protected:
    static void SetUpTestSuite()
    {
        ShellFixture::SetUpTestSuite();
        HostEntries::init(kWidth, kHeight);
    }
};

TEST_F(GenericApplicationTest, TheDarkOverlayFollowsTheHostsAppearance)
{
    TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", "true");
    open("71");
    engine::Scene* scene = puzzleScene();
    ASSERT_EQ(scene->getChildrenCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(scene->getChildren()[i]->getZOrder(), i - 1);
        EXPECT_EQ(scene->getChildren()[i]->getTag(), i - 1);
    }
    auto* overlay = dynamic_cast<engine::LayerColor*>(scene->getChildByTag(1));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getColor(), (engine::Rgb8{0, 0, 0}));
    EXPECT_EQ(overlay->getOpacity(), 25);
    EXPECT_EQ(overlay->getBlendFunc(), engine::BlendFunc::straightAlpha());
    EXPECT_TRUE(overlay->isVisible());

    HostEntries::pause();
    TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", "false");
    HostEntries::resume();
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(GenericApplicationTest, ARotationRelaysTheBoardOnceAndTheSameSizeDoesNothing)
{
    open("72");
    auto* board = dynamic_cast<CountingBoard*>(guiBoard());
    ASSERT_NE(board, nullptr);
    auto* overlay = dynamic_cast<engine::LayerColor*>(puzzleScene()->getChildByTag(1));
    struct Case {
        int width, height;
        int rotations;
        engine::SizeF window;
    } cases[] = {
        {kHeight, kWidth, 1, {kHeight, kWidth}},
        {kHeight, kWidth, 1, {kHeight, kWidth}},  // the same size: nothing
        {0, -5, 2, {1, 1}},                       // no surface to speak of: the smallest one
        {kWidth, kHeight, 3, {kWidth, kHeight}},
    };
    for (const Case& c : cases) {
        HostEntries::surfaceChanged(c.width, c.height);
        EXPECT_EQ(board->rotations, c.rotations) << c.width << "x" << c.height;
        EXPECT_EQ(engine::SceneManager::shared().getWinSize(), c.window);
        EXPECT_EQ(overlay->getContentSize(), c.window);
        frame();
    }
}

}  // namespace
