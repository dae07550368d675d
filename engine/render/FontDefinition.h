// What a text texture is made from besides its text: font, size, box, alignment and effects.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct FontShadow {
    bool enabled = false;
    SizeF offset;        // points; y grows upwards
    float blur = 0;      // radius in points
    float opacity = 0;   // 0..1, of black
};

struct FontStroke {
    bool enabled = false;
    Rgb8 color{255, 255, 255};
    float size = 0;      // points around each glyph
};

struct FontDefinition {
    std::string fontName;  // a TTF file found through the asset search path
    int fontSize = 12;     // pixels per em
    // Zero width: as wide as the text (no wrapping); zero height: as high as the lines.
    SizeF dimensions;
    TextHAlignment alignment = TextHAlignment::Center;
    TextVAlignment vertAlignment = TextVAlignment::Top;
    Rgb8 fillColor{255, 255, 255};
    FontShadow shadow;
    FontStroke stroke;
};

}  // namespace engine
