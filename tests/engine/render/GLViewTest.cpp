// The GL view: frames read back top row first as RGBA and as packed ARGB, whole or only where
// they changed, written as PNG, resized and fitted to the design resolution.
#include <cstdio>

#include <gtest/gtest.h>
#include <png.h>

#include "PixelTest.h"
#include "engine/platform/TempDirectory.h"

namespace {

using namespace engine;

// Gives each test a frame of 8 x 4 pixels, small enough to check sizes by hand: 32 pixels, or 128
// bytes as RGBA.
class GLViewTest : public PixelTest {
protected:
    GLViewTest() : PixelTest(8, 4) {}
    // The top row red, the rest blue.
    void renderTopRowRed()
    {
        const RgbaF red{1, 0, 0, 1};
        // Corners go bottom left, bottom right, top left, top right. With y up, y from 3 to 4 is
        // the highest of the four rows, so a read that forgot to turn the rows over would start
        // with blue.
        ColoredQuad top{{{0, 3}, {8, 3}, {0, 4}, {8, 4}}, {red, red, red, red}};
        render([&] { Renderer::shared().drawColoredQuad(top, BlendFunc::disabled()); }, RgbaF{0, 0, 1, 1});
    }
};

TEST_F(GLViewTest, FramesReadBackTopRowFirst)
{
    renderTopRowRed();
    GLView& view = GLView::shared();
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(view.readPixels(&rgba));
    ASSERT_EQ(rgba.size(), 8u * 4 * 4);
    // The first four bytes are the top left pixel and the last four the bottom right one, so both
    // the row order and the channel order are pinned.
    EXPECT_EQ((std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4)), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ((std::vector<uint8_t>(rgba.end() - 4, rgba.end())), (std::vector<uint8_t>{0, 0, 255, 255}));
    std::vector<uint32_t> argb;
    ASSERT_TRUE(view.readPixelsArgb(&argb));
    ASSERT_EQ(argb.size(), 32u);
    // Alpha sits in the highest byte and blue in the lowest, so opaque red is 0xFFFF0000 whatever
    // the byte order of the machine.
    EXPECT_EQ(argb.front(), 0xFFFF0000u);
    EXPECT_EQ(argb.back(), 0xFF0000FFu);
}

// A frame of 32 x 16, large enough that a one-pixel square with its margin stays well short of the
// whole.
class ChangedPixelsTest : public PixelTest {
protected:
    ChangedPixelsTest() : PixelTest(32, 16) {}
    // A blue frame with a red square at the point's pixel.
    void renderSquareAt(float x, float y)
    {
        const RgbaF red{1, 0, 0, 1};
        ColoredQuad square{{{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}}, {red, red, red, red}};
        render([&] { Renderer::shared().drawColoredQuad(square, BlendFunc::disabled()); }, RgbaF{0, 0, 1, 1});
    }
};

TEST_F(ChangedPixelsTest, OnlyThePixelsChangedSinceTheLastReadAreRead)
{
    GLView& view = GLView::shared();
    renderSquareAt(4, 4);
    std::vector<uint32_t> whole;
    // Kept through all the reads below: a changed read writes into it just the rectangle it
    // reports, so it stays equal to the frame only if no change is missed.
    std::vector<uint32_t> words(32 * 16, 0);
    int rect[4] = {-1, -1, -1, -1};
    ASSERT_TRUE(view.readChangedPixelsArgb(words.data(), words.size(), rect));
    EXPECT_EQ((std::vector<int>(rect, rect + 4)), (std::vector<int>{0, 0, 32, 16})) << "a new framebuffer, all of it";
    ASSERT_TRUE(view.readChangedPixelsArgb(words.data(), words.size(), rect));
    EXPECT_EQ((std::vector<int>(rect, rect + 4)), (std::vector<int>{0, 0, 0, 0})) << "nothing drawn since";

    // The square moves within the bottom left: its old and new pixels with a margin, nothing else.
    renderSquareAt(6, 4);
    // Taken before the read, this still holds the previous frame and shows later that words
    // outside the rectangle were left alone.
    std::vector<uint32_t> before = words;
    // The changed read has to come before the whole one, which would take the change with it and
    // leave an empty rectangle here.
    ASSERT_TRUE(view.readChangedPixelsArgb(words.data(), words.size(), rect));
    ASSERT_TRUE(view.readPixelsArgb(&whole));
    EXPECT_EQ(words, whole);
    EXPECT_GT(rect[2], 0);
    // The square goes from column 4 to column 6, so the changes end at x = 7 and the limit of 10
    // allows a margin of three columns.
    EXPECT_LE(rect[0] + rect[2], 10);
    EXPECT_GE(rect[1], 9);  // from the top row of 16: the square's rows 4 and 5 from the bottom
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            bool inside = x >= rect[0] && x < rect[0] + rect[2] && y >= rect[1] && y < rect[1] + rect[3];
            if (!inside) {
                EXPECT_EQ(words[static_cast<size_t>(y * 32 + x)], before[static_cast<size_t>(y * 32 + x)]) << x << ", " << y;
            }
        }
    }

    // A whole read takes the change with it; an array smaller than the frame reads nothing.
    renderSquareAt(8, 4);
    ASSERT_TRUE(view.readPixelsArgb(&whole));
    ASSERT_TRUE(view.readChangedPixelsArgb(words.data(), words.size(), rect));
    // Either side may be zero here; an empty rectangle is all that is asked for.
    EXPECT_EQ(rect[2] * rect[3], 0);
    EXPECT_FALSE(view.readChangedPixelsArgb(words.data(), words.size() - 1, rect));
}

TEST_F(GLViewTest, SavedFrameIsAPngOfTheFrame)
{
    renderTopRowRed();
    TempDirectory directory;
    std::string path = directory.file("frame.png");
    ASSERT_TRUE(GLView::shared().saveFrame(path));
    // Nothing creates the directory "missing", so the file cannot be opened and the save has to
    // report it.
    EXPECT_FALSE(GLView::shared().saveFrame(directory.file("missing/frame.png")));

    // libpng's simplified reader needs the version set before it begins. The output format is set
    // between begin and finish because PNG_IMAGE_SIZE depends on it.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first, the same layout as readPixels,
    // so the two buffers can be compared byte for byte.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, 8u);
    EXPECT_EQ(image.height, 4u);
    std::vector<uint8_t> frame;
    ASSERT_TRUE(GLView::shared().readPixels(&frame));
    EXPECT_EQ(pixels, frame);
}

TEST_F(GLViewTest, FrameSizesAreClampedAndFollowed)
{
    // Fractions are cut off, so 2.9 x 2 gives 2 x 2 = 4 pixels; a side of zero or less becomes 1,
    // so 0 x 5 gives 5; and a huge side stops at 4096.
    struct Case {
        SizeF size;
        size_t pixels;
    } cases[] = {{{16, 2}, 32}, {{0, 5}, 5}, {{-3, -3}, 1}, {{2.9f, 2}, 4}, {{1e9f, 3}, 4096u * 3}};
    for (const Case& c : cases) {
        GLView::shared().setFrameSize(c.size);
        std::vector<uint32_t> argb;
        ASSERT_TRUE(GLView::shared().readPixelsArgb(&argb));
        EXPECT_EQ(argb.size(), c.pixels) << c.size.width << "x" << c.size.height;
    }
}

TEST_F(GLViewTest, DesignResolutionPolicies)
{
    GLView& view = GLView::shared();
    view.setFrameSize(SizeF{200, 100});
    // A design of 100 x 100 in a frame of 200 x 100 has the ratios 2 and 1. ExactFit keeps both,
    // ShowAll takes the smaller and NoBorder the larger. At scale 2 just 100 / 2 = 50 units of
    // height fit, centred from (100 - 50) / 2 = 25.
    struct Case {
        ResolutionPolicy policy;
        float scaleX, scaleY;
        RectF visible;
    } cases[] = {
        {ResolutionPolicy::ExactFit, 2, 1, {{0, 0}, {100, 100}}},
        {ResolutionPolicy::ShowAll, 1, 1, {{0, 0}, {100, 100}}},
        {ResolutionPolicy::NoBorder, 2, 2, {{0, 25}, {100, 50}}},
    };
    for (const Case& c : cases) {
        view.setDesignResolutionSize(SizeF{100, 100}, c.policy);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scaleY);
        EXPECT_EQ(view.getVisibleRect(), c.visible);
    }
    view.setDesignResolutionSize(SizeF{0, 10}, ResolutionPolicy::ShowAll);  // ignored
    EXPECT_EQ(view.getDesignResolutionSize(), (SizeF{100, 100}));
}

}  // namespace
