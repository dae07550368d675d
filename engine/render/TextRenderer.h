// Text rendered with FreeType into an image: UTF-8 text, lines broken at newlines and, in a box
// of fixed width, between words; premultiplied RGBA in the font definition's colours.
#pragma once

#include <string>

#include "engine/render/FontDefinition.h"
#include "engine/render/Image.h"

namespace engine {

namespace TextRenderer {

// An autoreleased image, or none when no font can be loaded. A font
// name not found falls back to "fonts/Arial.ttf"; an empty text gives a transparent image. A text
// rendered lately in the same font file and definition comes as a copy of its picture.
Image* renderText(const std::string& text, const FontDefinition& font);

}  // namespace TextRenderer
}  // namespace engine
