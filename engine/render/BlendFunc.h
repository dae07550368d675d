// Blend functions as nodes keep them. The factors carry OpenGL's values, so code above the
// engine can name them without including GL headers.
#pragma once

namespace engine {

enum BlendFactor : unsigned {
    BlendZero = 0,
    BlendOne = 1,
    BlendSrcColor = 0x0300,
    BlendOneMinusSrcColor = 0x0301,
    BlendSrcAlpha = 0x0302,
    BlendOneMinusSrcAlpha = 0x0303,
    BlendDstAlpha = 0x0304,
    BlendOneMinusDstAlpha = 0x0305,
    BlendDstColor = 0x0306,
    BlendOneMinusDstColor = 0x0307,
};

struct BlendFunc {
    unsigned src = BlendOne;
    unsigned dst = BlendOneMinusSrcAlpha;
    bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    bool operator!=(const BlendFunc& other) const { return !(*this == other); }
    // Whether a source of all zeros leaves the destination as it is.
    constexpr bool keepsDestinationUnderZero() const
    {
        return dst == BlendOne || dst == BlendOneMinusSrcAlpha || dst == BlendOneMinusSrcColor;
    }

    // For textures whose colour is already multiplied by alpha (all of ours by default).
    static constexpr BlendFunc premultiplied() { return BlendFunc{BlendOne, BlendOneMinusSrcAlpha}; }
    static constexpr BlendFunc straightAlpha() { return BlendFunc{BlendSrcAlpha, BlendOneMinusSrcAlpha}; }
    // Source replaces destination; blending is switched off.
    static constexpr BlendFunc disabled() { return BlendFunc{BlendOne, BlendZero}; }
};

}  // namespace engine
