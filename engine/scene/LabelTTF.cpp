// Label text rendering.
#include "engine/scene/LabelTTF.h"

namespace engine {
namespace {

// Whole pixels per em, truncated; sizes beyond any font (and NaN) stay within int range.
int wholePixels(float fontSize)
{
    if (!(fontSize > 0))
        return 0;
    return fontSize < 65536 ? static_cast<int>(fontSize) : 65536;
}

}  // namespace

bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize, const SizeF& dimensions,
                    TextHAlignment alignment, TextVAlignment verticalAlignment)
{
    if (!Sprite::init())
        return false;
    text_ = text;
    font_.fontName = fontName;
    font_.fontSize = wholePixels(fontSize);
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
    font_.fontSize = wholePixels(fontSize);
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
    setTexture(nullptr);
    setContentSize(SizeF{});
}

}  // namespace engine
