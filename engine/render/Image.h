// An image in memory: 8-bit RGBA pixels, top row first, with the flags a texture needs.
// Textures are made from images, and the volatile-texture list keeps images to re-create them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Image : public Object {
public:
    // initWithRawData on a new image, autoreleased; none when that fails.
    static Image* create(std::vector<uint8_t> data, int width, int height, int bitsPerComponent, bool hasAlpha,
                         bool premultipliedAlpha);
    // Takes the pixels over. False when width or height is outside 1 .. 65535, bits per
    // component is not 8, or the data is not exactly width x height x 4 bytes.
    bool initWithRawData(std::vector<uint8_t> data, int width, int height, int bitsPerComponent,
                         bool hasAlpha, bool premultipliedAlpha);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getBitsPerComponent() const { return bitsPerComponent_; }
    bool hasAlpha() const { return hasAlpha_; }
    bool isPremultipliedAlpha() const { return premultipliedAlpha_; }
    const std::vector<uint8_t>& getData() const { return data_; }
    // Hands the pixels over to the caller; the image is empty afterwards.
    std::vector<uint8_t> takeData();

private:
    std::vector<uint8_t> data_;
    int width_ = 0;
    int height_ = 0;
    int bitsPerComponent_ = 8;
    bool hasAlpha_ = true;
    bool premultipliedAlpha_ = true;
};

}  // namespace engine
