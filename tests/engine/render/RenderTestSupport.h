// Small builders shared by the render tests: images of solid colours and textures from them.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

// An opaque image, pixels given top row first.
inline engine::RefPtr<engine::Image> makeImage(int width, int height, std::initializer_list<engine::Rgb8> pixels)
{
    std::vector<uint8_t> data;
    for (const engine::Rgb8& pixel : pixels)
        data.insert(data.end(), {pixel.r, pixel.g, pixel.b, 255});
    engine::RefPtr<engine::Image> image(engine::Image::create(data, width, height, 8, true, true));
    EXPECT_TRUE(image);
    return image;
}

inline engine::RefPtr<engine::Texture2D> makeTexture(const engine::Image* image)
{
    engine::RefPtr<engine::Texture2D> texture(engine::autoreleased(new engine::Texture2D()));
    EXPECT_TRUE(texture->initWithImage(image));
    texture->setAliasTexParameters();
    return texture;
}

inline engine::RefPtr<engine::Texture2D> makeSolidTexture(engine::Rgb8 color)
{
    return makeTexture(makeImage(1, 1, {color}));
}
