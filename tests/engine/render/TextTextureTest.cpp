// Text textures: glyphs inside their box and nowhere else, aligned as asked, measured when
// the box is free, wrapped in a box of fixed width, with stroke and shadow colours; the pictures
// kept for texts rendered again.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "PixelTest.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextRenderer.h"

namespace {

using namespace engine;

// Leaves fill, stroke and shadow at FontDefinition's defaults, so a test sets only the parts it is
// about. A box of SizeF{} frees both sides, to be measured from the text; SizeF{60, 0} fixes the
// width and frees the height alone.
FontDefinition font(SizeF box, TextHAlignment alignment = TextHAlignment::Center,
                    TextVAlignment vertical = TextVAlignment::Center)
{
    FontDefinition definition;
    definition.fontName = "fonts/Arial.ttf";
    definition.fontSize = 20;
    definition.dimensions = box;
    definition.alignment = alignment;
    definition.vertAlignment = vertical;
    return definition;
}

// Horizontal extent of the pixels with any alpha: first and last column, -1 when none.
struct Extent {
    int first = -1, last = -1;
};

// Looks at alpha only, the last of a pixel's four bytes. In an image 40 wide, pixel (3, 2) starts
// at (2 * 40 + 3) * 4 = 332 and its alpha is byte 335. The cast comes before the multiplication so
// that the index is computed in size_t, not int.
Extent inkColumns(const Image* image)
{
    Extent extent;
    for (int x = 0; x < image->getWidth(); ++x)
        for (int y = 0; y < image->getHeight(); ++y)
            if (image->getData()[(static_cast<size_t>(y) * image->getWidth() + x) * 4 + 3] > 0) {
                // Columns are visited from left to right, so the first hit fixes the left end and
                // later hits can only move the right end outwards.
                if (extent.first < 0)
                    extent.first = x;
                extent.last = x;
            }
    return extent;
}

// A null result comes through as an empty pointer, so callers test it before they read the image.
RefPtr<Image> rendered(const std::string& text, const FontDefinition& definition)
{
    return RefPtr<Image>(TextRenderer::renderText(text, definition));
}

using TextTextureTest = PixelTest;

TEST_F(TextTextureTest, GlyphsAreDrawnInsideTheirBoxOnly)
{
    RefPtr<Texture2D> texture(autoreleased(new Texture2D()));
    ASSERT_TRUE(texture->initWithString("Hg", font(SizeF{40, 32})));
    // The texture must have exactly the box's size: the quad below is 40 by 32 too, so one texel
    // falls on one pixel.
    ASSERT_EQ(texture->getPixelsWide(), 40);
    ASSERT_EQ(texture->getPixelsHigh(), 32);
    // Covers x from 12 to 52 and y from 16 to 48. Starting away from the origin leaves pixels
    // before the box on both axes, where a spill would show.
    const RectF box{{12, 16}, {40, 32}};
    render([&] {
        Renderer::shared().drawTexturedQuad(texture, ShaderCache::shared().getProgram(ShaderPositionTextureColor),
                                            BlendFunc::premultiplied(),
                                            makeTexturedQuad(box, RgbaF{1, 1, 1, 1}));
    });
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            bool lit = pixelAt(x, y).r > 128;
            // Tests the pixel's centre, so no pixel lies on an edge: column 11 has its centre at
            // 11.5 and is outside, column 12 at 12.5 and is inside.
            bool inBox = box.containsPoint(PointF{x + 0.5f, y + 0.5f});
            (inBox ? inside : outside) += lit ? 1 : 0;
        }
    // Without this minimum a blank texture would pass, as it lights nothing outside either.
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextTextureTest, HorizontalAlignmentPlacesTheTextInTheBox)
{
    struct Case {
        TextHAlignment alignment;
        int minFirst, maxLast;  // the ink stays within these columns of a 120-wide box
    } cases[] = {
        {TextHAlignment::Left, 0, 40},
        {TextHAlignment::Center, 40, 80},
        {TextHAlignment::Right, 80, 119},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        RefPtr<Image> image = rendered("88", font(SizeF{120, 30}, c.alignment));
        ASSERT_TRUE(image);
        Extent ink = inkColumns(image);
        // An image without ink has -1 here and fails even the left case, whose minimum is 0.
        EXPECT_GE(ink.first, c.minFirst);
        EXPECT_LE(ink.last, c.maxLast);
        EXPECT_GT(ink.last, ink.first);
    }
}

TEST_F(TextTextureTest, FreeBoxesAreMeasuredAndFixedWidthsWrap)
{
    // The unwrapped line is the yardstick: it must be wider than 60, or the box of that width
    // would have no reason to wrap it.
    RefPtr<Image> line = rendered("one two three", font(SizeF{}));
    RefPtr<Image> wrapped = rendered("one two three", font(SizeF{60, 0}));
    RefPtr<Image> twoLines = rendered("one\ntwo", font(SizeF{}));
    ASSERT_TRUE(line && wrapped && twoLines);
    EXPECT_GT(line->getWidth(), 60);
    EXPECT_EQ(wrapped->getWidth(), 60);
    // Only a lower bound, as the three words may take two or three lines at this width. The
    // explicit line break below gives exactly two.
    EXPECT_GE(wrapped->getHeight(), 2 * line->getHeight());
    EXPECT_EQ(twoLines->getHeight(), 2 * line->getHeight());
    EXPECT_LT(twoLines->getWidth(), line->getWidth());
    Extent ink = inkColumns(wrapped);
    EXPECT_GE(ink.first, 0);
    EXPECT_LT(ink.last, 60);
}

TEST_F(TextTextureTest, LinesBeyondTheBoxAreCutOffNotMoved)
{
    // Three lines centred in a box one line high: the middle one shows, where it would alone.
    RefPtr<Image> single = rendered("x", font(SizeF{}));
    ASSERT_TRUE(single);
    // The box takes its height from a measured line, so it holds exactly one line whatever the
    // font's metrics are.
    SizeF oneLine{40, static_cast<float>(single->getHeight())};
    RefPtr<Image> middle = rendered("x", font(oneLine));
    // With lines h high the block is 3h in a box of h, so centring starts it at -h. The second
    // line then lands at 0, just where a lone "x" is drawn.
    RefPtr<Image> three = rendered("o\nx\no", font(oneLine));
    ASSERT_TRUE(middle && three);
    EXPECT_EQ(three->getHeight(), middle->getHeight());
    // Comparing every byte catches a shift by a single pixel as well as a sliver of either "o" at
    // the edges.
    EXPECT_TRUE(three->getData() == middle->getData());
    // Two blank pictures would also be equal, so the reference must have ink.
    EXPECT_GE(inkColumns(middle).first, 0);
}

TEST_F(TextTextureTest, LineWiderThanAnIntCountsShowsItsMiddle)
{
    FontDefinition definition = font(SizeF{});
    definition.fontSize = 512;
    // Some 2.5e9 is more than a 32-bit int holds (2,147,483,647), so neither the line's width nor
    // its centred start can be counted in one.
    RefPtr<Image> image = rendered(std::string(6000000, 'm'), definition);  // some 2.5e9 pixels
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 4096);
    Extent ink = inkColumns(image);
    EXPECT_GE(ink.first, 0);
    // The image is a 4096-wide window on the middle of the line, so glyphs must reach its right
    // end as well.
    EXPECT_GT(ink.last, 4000);
}

TEST_F(TextTextureTest, OddInputStillGivesAnImage)
{
    // Each row departs from a plain text in one way. In the malformed one, C3 opens a two-byte
    // sequence that 28 cannot continue, and FF occurs nowhere in UTF-8.
    struct Case {
        const char* name;
        std::string text;
        int fontSize;
        const char* fontName;
    } cases[] = {
        {"empty text", "", 20, "fonts/Arial.ttf"},
        {"malformed UTF-8", "a\xC3\x28\xFF", 20, "fonts/Arial.ttf"},
        {"font not found falls back", "Hi", 20, "fonts/NoSuchFont.ttf"},
        {"zero size", "Hi", 0, "fonts/Arial.ttf"},
        {"huge size", "Hi", 100000, "fonts/Arial.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontDefinition definition = font(SizeF{});
        definition.fontSize = c.fontSize;
        definition.fontName = c.fontName;
        RefPtr<Image> image = rendered(c.text, definition);
        ASSERT_TRUE(image);
        // Holds for the empty text too, which still has to yield a picture at least one column
        // wide.
        EXPECT_GE(image->getWidth(), 1);
        EXPECT_LE(image->getWidth(), 4096);
        EXPECT_LE(image->getHeight(), 4096);
    }
}

TEST_F(TextTextureTest, SizesBeyondRangeRenderAsTheirBounds)
{
    // Far beyond the range of int: converting it without clamping first would be undefined
    // behaviour.
    const float huge = 1e30f;
    // Pairs an out-of-range value with the one it must act as: 4096 for a box side, 16 for a
    // stroke, 16 either way for a shadow offset, and 0 for NaN.
    struct Case {
        const char* name;
        std::function<void(FontDefinition&)> hostile, bounded;
    } cases[] = {
        {"huge box width", [&](FontDefinition& f) { f.dimensions = SizeF{huge, 12}; },
         [](FontDefinition& f) { f.dimensions = SizeF{4096, 12}; }},
        {"infinite width, no height", [](FontDefinition& f) { f.dimensions = SizeF{INFINITY, NAN}; },
         [](FontDefinition& f) { f.dimensions = SizeF{4096, 0}; }},
        {"huge stroke", [&](FontDefinition& f) { f.stroke = FontStroke{true, Rgb8{0, 0, 255}, huge}; },
         [](FontDefinition& f) { f.stroke = FontStroke{true, Rgb8{0, 0, 255}, 16}; }},
        {"huge shadow offset, no blur or opacity",
         [&](FontDefinition& f) { f.shadow = FontShadow{true, SizeF{huge, -huge}, NAN, NAN}; },
         [](FontDefinition& f) { f.shadow = FontShadow{true, SizeF{16, -16}, 0, 0}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontDefinition hostile = font(SizeF{});
        // Copied before either change is applied, so the two definitions differ only in what the
        // case sets.
        FontDefinition bounded = hostile;
        c.hostile(hostile);
        c.bounded(bounded);
        RefPtr<Image> got = rendered("Hi", hostile);
        RefPtr<Image> expected = rendered("Hi", bounded);
        ASSERT_TRUE(got && expected);
        // Sizes are compared as well as bytes, since images of different shape, such as 20 by 30
        // and 30 by 20, can hold the same number of bytes.
        EXPECT_EQ(got->getWidth(), expected->getWidth());
        EXPECT_EQ(got->getHeight(), expected->getHeight());
        EXPECT_TRUE(got->getData() == expected->getData());
    }
}

TEST_F(TextTextureTest, StrokeAndShadowAddTheirColours)
{
    FontDefinition definition = font(SizeF{});
    definition.fontSize = 32;
    definition.fillColor = Rgb8{255, 0, 0};
    definition.stroke = FontStroke{true, Rgb8{0, 0, 255}, 2};
    definition.shadow = FontShadow{true, SizeF{3, -3}, 1, 1};
    RefPtr<Image> image = rendered("I", definition);
    ASSERT_TRUE(image);
    bool fill = false, stroke = false, shadow = false;
    const std::vector<uint8_t>& data = image->getData();
    for (size_t i = 0; i < data.size(); i += 4) {
        const uint8_t* p = &data[i];
        // The tests exclude each other by red and blue: fill needs red above 200, stroke blue
        // above 200, shadow both below 30. The alpha limit keeps fully transparent black from
        // passing as shadow; it is lower there because blur thins the edges.
        fill |= p[0] > 200 && p[2] < 50 && p[3] > 200;
        stroke |= p[2] > 200 && p[0] < 50 && p[3] > 200;
        shadow |= p[0] < 30 && p[1] < 30 && p[2] < 30 && p[3] > 100;
    }
    EXPECT_TRUE(fill);
    EXPECT_TRUE(stroke);
    EXPECT_TRUE(shadow);
}

// A text rendered again comes from the kept pictures: each part of the definition must make a
// picture of its own (a part left out of the key would give the base's), and a copy handed out
// must not take the kept pixels with it.
TEST_F(TextTextureTest, RenderedAgainATextGivesItsOwnPictureAgain)
{
    const FontDefinition base = font(SizeF{});
    // The two alignment rows also fix a 60 by 40 box, since in a measured box the text has no room
    // to move. The plain "box" row is what they must differ from, as "stroke" and "shadow" are for
    // the rows after them.
    struct Case {
        const char* name;
        std::function<void(FontDefinition&)> change;
    } cases[] = {
        {"font", [](FontDefinition& f) { f.fontName = "fonts/Arial Narrow.ttf"; }},
        {"size", [](FontDefinition& f) { f.fontSize = 24; }},
        {"box width", [](FontDefinition& f) { f.dimensions.width = 60; }},
        {"box height", [](FontDefinition& f) { f.dimensions.height = 40; }},
        {"box", [](FontDefinition& f) { f.dimensions = SizeF{60, 40}; }},
        {"alignment", [](FontDefinition& f) { f.dimensions = SizeF{60, 40}, f.alignment = TextHAlignment::Left; }},
        {"vertical alignment", [](FontDefinition& f) { f.dimensions = SizeF{60, 40}, f.vertAlignment = TextVAlignment::Top; }},
        {"fill", [](FontDefinition& f) { f.fillColor = Rgb8{0, 255, 0}; }},
        {"stroke", [](FontDefinition& f) { f.stroke = FontStroke{true, Rgb8{0, 0, 255}, 2}; }},
        {"stroke colour", [](FontDefinition& f) { f.stroke = FontStroke{true, Rgb8{255, 0, 0}, 2}; }},
        {"stroke size", [](FontDefinition& f) { f.stroke = FontStroke{true, Rgb8{0, 0, 255}, 3}; }},
        {"shadow", [](FontDefinition& f) { f.shadow = FontShadow{true, SizeF{3, -3}, 1, 1}; }},
        {"shadow offset", [](FontDefinition& f) { f.shadow = FontShadow{true, SizeF{-3, 3}, 1, 1}; }},
        {"shadow blur", [](FontDefinition& f) { f.shadow = FontShadow{true, SizeF{3, -3}, 2, 1}; }},
        {"shadow opacity", [](FontDefinition& f) { f.shadow = FontShadow{true, SizeF{3, -3}, 1, 0.5f}; }},
    };
    const auto pixels = [](const std::string& text, const FontDefinition& definition) {
        RefPtr<Image> image = rendered(text, definition);
        // Taking the data out of the handed image, not reading it in place, is what puts the kept
        // picture to the test on the next request. A failed rendering becomes an empty vector,
        // which the assertions reject.
        return image ? image->takeData() : std::vector<uint8_t>();
    };
    const std::vector<uint8_t> first = pixels("Ag", base);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(pixels("Ag", base), first);
    EXPECT_NE(pixels("gA", base), first);
    std::vector<std::vector<uint8_t>> seen{first};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontDefinition changed = base;
        c.change(changed);
        const std::vector<uint8_t> picture = pixels("Ag", changed);
        ASSERT_FALSE(picture.empty());
        // Compared with all earlier pictures, not just the base: a stroke of 3 must differ from
        // the stroke of 2 as well.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), picture), 0);
        EXPECT_EQ(pixels("Ag", changed), picture);
        seen.push_back(picture);
    }
}

}  // namespace
