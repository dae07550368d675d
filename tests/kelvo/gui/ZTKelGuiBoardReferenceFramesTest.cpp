// The bridges board's frames against reference frames kept in tests/kelvo/gui/frames: errors, a
// tapped island, a group, dark mode, a zoomed and a rotated board, half-played 15 x 15 and 80 x 80
// boards and the solved overlay, each within one step per channel of the kept picture, so that
// a change of how frames are drawn (blending, buffers, batching) cannot change what they show.
// KELVO_WRITE_REFERENCE_FRAMES=1 writes the references anew instead of comparing.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "BoardSceneFixture.h"

namespace {

const std::string referenceDir = std::string(KELVO_SOURCE_DIR) + "/tests/kelvo/gui/frames/";

// A PNG of 8-bit RGBA rows, top row first, as GLView::saveFrame writes them; empty when unreadable.
std::vector<uint8_t> readPng(const std::string& path, int width, int height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    bool read = static_cast<int>(image.width) == width && static_cast<int>(image.height) == height &&
                png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    png_image_free(&image);
    return read ? pixels : std::vector<uint8_t>{};
}

class ZTKelGuiBoardReferenceFramesTest : public BoardSceneFixture {
protected:
    // The board over the background layer the application makes, with the application's blend.
    ZTKelGuiBoard* showAsTheApplicationDoes(engine::Rgb8 background)
    {
        board = ZTKelGuiBoard::create();
        if (!board)
            return nullptr;
        scene.run(background, board.get())->setBlendFunc(engine::BlendFunc{engine::BlendOneMinusDstColor, engine::BlendZero});
        frame();
        return board.get();
    }
};

TEST_F(ZTKelGuiBoardReferenceFramesTest, FramesShowWhatTheReferencesShow)
{
    const std::string ringSolution = "0 1 1 1 2 1 0 3 1 2 4 1 3 4 2 3 5 1 4 7 1 5 6 1 6 7 1";
    PuzzleFile named = ringPuzzle();
    named.name = "Test";  // shown under the overlay's time
    const FrameCase cases[] = {
        {"errors-tapped", false, [this] { ASSERT_TRUE(open(ringPuzzle(), "0 1 1 3 4 2 1 2 2")); }, [this] { tap(centre(5)); }},
        {"errors-tapped-dark", true, [this] { ASSERT_TRUE(open(ringPuzzle(), "0 1 1 3 4 2 1 2 2")); },
         [this] { tap(centre(5)); }},
        {"group", false, [this] { ASSERT_TRUE(open(ringPuzzle(), "0 1 1 1 2 1 3 4 2")); }, [this] { press(centre(0)); }},
        {"zoomed", false, [this] { ASSERT_TRUE(open(ringPuzzle(), "0 1 1 3 4 2 1 2 2")); },
         [this] { board->zoom(board->getScale() * 1.7f, centre(4)); }},
        {"rotated", true, [this] { ASSERT_TRUE(open(ringPuzzle(), "0 1 1 3 4 2 1 2 2")); }, [this] { board->setRotation(23); }},
        {"15x15-half", false, [this] { openHalfPlayed(KELVO_SAMPLE_DIR, "KelvoB1501"); }, [] {}},
        {"15x15-half-dark", true, [this] { openHalfPlayed(KELVO_SAMPLE_DIR, "KelvoB1501"); }, [] {}},
        {"80x80-half", false, [this] { openHalfPlayed(referenceDir, "KelvoB8001"); }, [] {}},
        {"solved-overlay", false, [this, &named, &ringSolution] { ASSERT_TRUE(open(named, ringSolution, true)); },
         [this] { wait(3); }},
    };
    const bool write = std::getenv("KELVO_WRITE_REFERENCE_FRAMES") != nullptr;
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", c.dark ? "true" : "false");
        showErrors(true);
        c.open();
        ASSERT_TRUE(showAsTheApplicationDoes(c.dark ? engine::Rgb8{0, 0, 0} : engine::Rgb8{255, 255, 255}));
        c.arrange();
        ASSERT_EQ(board->getNumberOfRunningActions(), 0);
        renderFrame();
        EXPECT_LE(engine::Renderer::shared().getLastFrameDrawCalls(), 16u);
        const std::string path = referenceDir + c.name + ".png";
        if (write) {
            ASSERT_TRUE(engine::GLView::shared().saveFrame(path));
        } else {
            std::vector<uint8_t> reference = readPng(path, kWidth, kHeight);
            ASSERT_FALSE(reference.empty()) << path;
            EXPECT_TRUE(framesMatch(reference, 1));
        }
        manager.end();
    }
}

}  // namespace
