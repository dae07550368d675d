// The pixel-test fixture: a headless GL view of a given size with a projection of its pixels
// (y up, origin bottom left), a frame rendered and read back, and colour checks at a point; frames
// drawn in part checked against them drawn whole.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "support/DamageCheck.h"

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class PixelTest : public ::testing::Test {
protected:
    explicit PixelTest(int width = 64, int height = 64) : width_(width), height_(height) {}

    void SetUp() override
    {
        engine::FileUtils::shared().addSearchPath(KELVO_ASSET_DIR);
        engine::GLView& view = engine::GLView::shared();
        view.setFrameSize(engine::SizeF{static_cast<float>(width_), static_cast<float>(height_)});
        view.setDesignResolutionSize(view.getFrameSize(), engine::ResolutionPolicy::ExactFit);
        ASSERT_TRUE(view.ensureContext());
        resetMatrices();
    }

    void TearDown() override { engine::AutoreleasePool::shared().drain(); }

    // Projection of the frame's pixels, identity model-view.
    void resetMatrices()
    {
        engine::MatrixStack& matrices = engine::MatrixStack::shared();
        matrices.reset();
        matrices.load(engine::MatrixMode::Projection,
                      glm::ortho(0.0f, static_cast<float>(width_), 0.0f, static_cast<float>(height_), -1024.0f, 1024.0f));
    }

    // One frame: cleared, drawn, completed, read back.
    void render(const std::function<void()>& draw, engine::RgbaF clear = engine::RgbaF{0, 0, 0, 1})
    {
        engine::Renderer& renderer = engine::Renderer::shared();
        renderer.beginFrame(clear);
        draw();
        renderer.endFrame();
        ASSERT_TRUE(engine::GLView::shared().readPixels(&pixels_));
        saveRender();
    }

    // Keeps each rendered frame as build/renders/<suite>.<test>[-n].png, for a person to look at.
    void saveRender()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string directory = std::string(KELVO_RENDER_DIR) + "/";
        engine::FileUtils::shared().createDirectories(directory);
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        if (renders_++ > 0)
            name += "-" + std::to_string(renders_);
        engine::GLView::shared().saveFrame(directory + name + ".png");
    }

    // The read-back pixel at (x, y), y counted up from the bottom row.
    Pixel pixelAt(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty())
            return Pixel{};
        const uint8_t* p = &pixels_[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
        return Pixel{p[0], p[1], p[2], p[3]};
    }

    ::testing::AssertionResult colorNear(int x, int y, engine::Rgb8 expected, int tolerance = 3) const
    {
        Pixel actual = pixelAt(x, y);
        if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
            std::abs(actual.b - expected.b) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "at (" << x << ", " << y << "): (" << int(actual.r) << ", " << int(actual.g) << ", "
               << int(actual.b) << ") expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ") within " << tolerance;
    }

    // Every pixel of the last frame against another frame of the same size: fails where any
    // channel differs by more than the tolerance, naming how many pixels do and the first.
    ::testing::AssertionResult framesMatch(const std::vector<uint8_t>& other, int tolerance) const
    {
        if (other.size() != pixels_.size() || pixels_.empty())
            return ::testing::AssertionFailure() << "frames of " << other.size() << " and " << pixels_.size() << " bytes";
        size_t differing = 0, first = 0;
        int largest = 0;
        for (size_t i = 0; i < pixels_.size(); ++i) {
            int difference = std::abs(pixels_[i] - other[i]);
            largest = std::max(largest, difference);
            if (difference > tolerance && differing++ == 0)
                first = i / 4;
        }
        if (differing == 0)
            return ::testing::AssertionSuccess() << "largest difference " << largest;
        return ::testing::AssertionFailure()
               << differing << " channels differ by more than " << tolerance << " (largest " << largest
               << "), the first at (" << first % width_ << ", " << height_ - 1 - static_cast<int>(first / width_) << ")";
    }

    int renders_ = 0;
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    DamageCheck damageCheck_;
};
