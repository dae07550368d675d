// Label text rendering.
#include "engine/scene/LabelTTF.h"

namespace engine {

// Turns a string and a font definition into the sprite's texture. Here both are filled in and
// rendered once; afterwards each setter changes one field and renders again, and only setString
// skips the work for an equal value. The result does not tell whether rendering worked: a label
// without a texture still initialises.
bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize, const SizeF& dimensions,
                    TextHAlignment alignment, TextVAlignment verticalAlignment)
{
    if (!Sprite::init())
        return false;
    text_ = text;
    font_.fontName = fontName;
    font_.fontSize = static_cast<int>(fontSize);
    font_.dimensions = dimensions;
    font_.alignment = alignment;
    font_.vertAlignment = verticalAlignment;
    render();
    return true;
}

void LabelTTF::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    render();
}

void LabelTTF::setFontName(const std::string& fontName)
{
    font_.fontName = fontName;
    render();
}

void LabelTTF::setFontSize(float fontSize)
{
    // The cast drops the fraction, so 12 and 12.9 render alike.
    font_.fontSize = static_cast<int>(fontSize);
    render();
}

void LabelTTF::setDimensions(const SizeF& dimensions)
{
    font_.dimensions = dimensions;
    render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment)
{
    font_.alignment = alignment;
    render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment)
{
    font_.vertAlignment = alignment;
    render();
}

void LabelTTF::setFontFillColor(const Rgb8& color)
{
    font_.fillColor = color;
    render();
}

// Without a GL context, or without a usable font, the label keeps no texture and has no size.
void LabelTTF::render()
{
    RefPtr<Texture2D> texture(autoreleased(new Texture2D()));
    if (texture->initWithString(text_, font_)) {
        setTexture(texture);
        return;
    }
    // Both are cleared so that a label whose text cannot be rendered does not keep the picture and
    // size of its former text.
    setTexture(nullptr);
    setContentSize(SizeF{});
}

}  // namespace engine
