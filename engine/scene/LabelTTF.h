// TTF labels: a sprite whose texture is its text, rendered with a TrueType font at a size, in a
// box of fixed dimensions (or as large as the text) with horizontal and vertical alignment and a
// fill colour. Every change renders the text again.
#pragma once

#include <string>

#include "engine/render/FontDefinition.h"
#include "engine/scene/Sprite.h"

namespace engine {

class LabelTTF : public Sprite {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize)
    {
        return createObject<LabelTTF>(text, fontName, fontSize, SizeF{}, TextHAlignment::Center, TextVAlignment::Top);
    }
    // Zero dimensions: as large as the text.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const SizeF& dimensions, TextHAlignment alignment,
                            TextVAlignment verticalAlignment = TextVAlignment::Top)
    {
        return createObject<LabelTTF>(text, fontName, fontSize, dimensions, alignment, verticalAlignment);
    }
    using Sprite::init;  // the base forms stay callable beside these
    bool init(const std::string& text, const std::string& fontName, float fontSize, const SizeF& dimensions,
              TextHAlignment alignment, TextVAlignment verticalAlignment);

    const std::string& getString() const { return text_; }
    void setString(const std::string& text);
    const FontDefinition& getFontDefinition() const { return font_; }
    void setFontName(const std::string& fontName);
    // Pixels per em, truncated to whole pixels.
    void setFontSize(float fontSize);
    void setDimensions(const SizeF& dimensions);
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    // The colour of the glyphs themselves; the node's colour tints them on top.
    void setFontFillColor(const Rgb8& color);

private:
    void render();

    std::string text_;
    FontDefinition font_;
};

}  // namespace engine
