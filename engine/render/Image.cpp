// Images in memory.
#include "engine/render/Image.h"

#include <cstddef>

namespace engine {

// Checks everything before storing anything, so a refused call leaves the image as it was. A 2 x 3
// image needs exactly 24 bytes.
bool Image::initWithRawData(std::vector<uint8_t> data, int width, int height, int bitsPerComponent,
                            bool hasAlpha, bool premultipliedAlpha)
{
    if (width < 1 || width > 65535 || height < 1 || height > 65535 || bitsPerComponent != 8)
        return false;
    // Widened before multiplying, because 65535 x 65535 does not fit an int.
    if (data.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    data_ = std::move(data);
    width_ = width;
    height_ = height;
    bitsPerComponent_ = bitsPerComponent;
    hasAlpha_ = hasAlpha;
    premultipliedAlpha_ = premultipliedAlpha;
    return true;
}

Image* Image::create(std::vector<uint8_t> data, int width, int height, int bitsPerComponent, bool hasAlpha,
                     bool premultipliedAlpha)
{
    Image* image = new Image();
    if (image->initWithRawData(std::move(data), width, height, bitsPerComponent, hasAlpha, premultipliedAlpha))
        return autoreleased(image);
    // The caller never sees a failed image, so its reference is given up here.
    image->release();
    return nullptr;
}

std::vector<uint8_t> Image::takeData()
{
    std::vector<uint8_t> data = std::move(data_);
    // A moved-from vector has no guaranteed content, so clear makes it surely empty. Width, height
    // and flags stay.
    data_.clear();
    return data;
}

}  // namespace engine
