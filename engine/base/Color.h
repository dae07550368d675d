// Colours: bytes (as nodes and host resources carry them) and floats 0..1 (as GL takes them).
#pragma once

#include <cstdint>

namespace engine {

struct Rgb8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb8& other) const { return r == other.r && g == other.g && b == other.b; }
};

struct RgbaF {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
    bool operator==(const RgbaF& other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }
};

// Each component divided by 255, alpha 1.
inline RgbaF toRgbaF(Rgb8 color)
{
    return RgbaF{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f};
}

// A host colour resource, packed 0xRRGGBB; the top byte is ignored.
inline Rgb8 rgb8FromPacked(uint32_t packed)
{
    return Rgb8{static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 8), static_cast<uint8_t>(packed)};
}

}  // namespace engine
