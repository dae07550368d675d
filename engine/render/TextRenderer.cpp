// Text rendering with FreeType: layout of lines and words, glyph coverage, then stroke
// (coverage widened by the stroke size), shadow (shifted and blurred) and fill composed over
// each other in premultiplied RGBA.
#include "engine/render/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace TextRenderer {
namespace {

const char* const logTag = "TextRenderer";
const char* const fallbackFont = "fonts/Arial.ttf";
// Bounds that keep a hostile size or text from asking for huge buffers or loops.
constexpr int maxFontSize = 512;
constexpr int maxImageSide = 4096;
constexpr int maxEffectRadius = 16;

// Faces stay open for the process: labels ask for the same few fonts again and again.
class FontLibrary {
public:
    static FontLibrary& shared()
    {
        static FontLibrary library;
        return library;
    }
    FT_Face face(const std::string& fontName)
    {
        const FileUtils& files = FileUtils::shared();
        std::string path = files.fullPathForFilename(fontName);
        if (!files.isFileExist(path)) {
            logMessage(LogPriority::Error, logTag, "font %s not found, using %s", fontName.c_str(), fallbackFont);
            path = files.fullPathForFilename(fallbackFont);
        }
        auto found = faces_.find(path);
        if (found != faces_.end())
            return found->second;
        FT_Face face = nullptr;
        if (!library_ || FT_New_Face(library_, path.c_str(), 0, &face) != 0) {
            logMessage(LogPriority::Error, logTag, "cannot load font %s", path.c_str());
            return nullptr;
        }
        faces_[path] = face;
        return face;
    }

private:
    FontLibrary()
    {
        if (FT_Init_FreeType(&library_) != 0)
            library_ = nullptr;
    }
    ~FontLibrary()
    {
        for (auto& entry : faces_)
            FT_Done_Face(entry.second);
        if (library_)
            FT_Done_FreeType(library_);
    }
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

// Code points of UTF-8 text; a malformed sequence gives U+FFFD and resynchronises.
std::vector<char32_t> decodeUtf8(const std::string& text)
{
    std::vector<char32_t> result;
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        result.push_back(valid ? code : U'\uFFFD');
        i += valid ? length : 1;
    }
    return result;
}

struct Line {
    std::vector<char32_t> codes;
    int width = 0;
};

class Layout {
public:
    Layout(FT_Face face, int maxWidth) : face_(face), maxWidth_(maxWidth) {}

    std::vector<Line> lines(const std::vector<char32_t>& text)
    {
        std::vector<Line> result(1);
        std::vector<char32_t> word;
        for (char32_t code : text) {
            if (code == U'\n') {
                place(word, &result);
                result.emplace_back();
                continue;
            }
            word.push_back(code);
            if (code == U' ')
                place(word, &result);
        }
        place(word, &result);
        for (Line& line : result) {
            while (!line.codes.empty() && line.codes.back() == U' ')
                line.codes.pop_back();
            line.width = width(line.codes);
        }
        return result;
    }

    // Pen advance of the glyph after the previous one, kerning included, in pixels; loads the
    // glyph into the face's slot and says whether that worked.
    int advance(char32_t previous, char32_t code, bool* loaded = nullptr)
    {
        int kerning = 0;
        if (previous && FT_HAS_KERNING(face_)) {
            FT_Vector delta{0, 0};
            FT_Get_Kerning(face_, FT_Get_Char_Index(face_, previous), FT_Get_Char_Index(face_, code),
                           FT_KERNING_DEFAULT, &delta);
            kerning = static_cast<int>(delta.x >> 6);
        }
        bool ok = FT_Load_Char(face_, code, FT_LOAD_DEFAULT) == 0;
        if (loaded)
            *loaded = ok;
        if (!ok)
            return kerning;
        return kerning + static_cast<int>(face_->glyph->advance.x >> 6);
    }

    int width(const std::vector<char32_t>& codes)
    {
        int total = 0;
        char32_t previous = 0;
        for (char32_t code : codes) {
            total += advance(previous, code);
            previous = code;
        }
        return total;
    }

private:
    // Appends the word to the last line, opening a new line when it would overflow the box;
    // a word wider than the box by itself is split between characters.
    void place(std::vector<char32_t>& word, std::vector<Line>* lines)
    {
        if (word.empty())
            return;
        if (maxWidth_ > 0 && !lines->back().codes.empty() && width(trimmed(lines->back().codes, word)) > maxWidth_)
            lines->emplace_back();
        for (char32_t code : word) {
            std::vector<char32_t>& codes = lines->back().codes;
            if (maxWidth_ > 0 && code != U' ' && !codes.empty() && width(trimmed(codes, {code})) > maxWidth_)
                lines->emplace_back();
            lines->back().codes.push_back(code);
        }
        word.clear();
    }

    // line + more, without trailing spaces (they do not count against the box).
    static std::vector<char32_t> trimmed(const std::vector<char32_t>& line, const std::vector<char32_t>& more)
    {
        std::vector<char32_t> result = line;
        result.insert(result.end(), more.begin(), more.end());
        while (!result.empty() && result.back() == U' ')
            result.pop_back();
        return result;
    }

    FT_Face face_;
    int maxWidth_;
};

// One coverage value (0..1) per pixel, top row first.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<float> values;
    Coverage(int w, int h) : width(w), height(h), values(static_cast<size_t>(w) * h, 0.0f) {}
    float at(int x, int y) const
    {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : values[static_cast<size_t>(y) * width + x];
    }
    float& operator()(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
};

// Each pixel takes the largest value within the radius: glyphs grown by a stroke.
Coverage dilated(const Coverage& source, int radius)
{
    Coverage result(source.width, source.height);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            float best = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius)
                        best = std::max(best, source.at(x + dx, y + dy));
            result(x, y) = best;
        }
    return result;
}

// Shifted by (dx, dy) pixels and box-blurred with the radius.
Coverage shadowOf(const Coverage& source, int dx, int dy, int radius)
{
    Coverage result(source.width, source.height);
    float samples = static_cast<float>((2 * radius + 1) * (2 * radius + 1));
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            float sum = 0;
            for (int by = -radius; by <= radius; ++by)
                for (int bx = -radius; bx <= radius; ++bx)
                    sum += source.at(x - dx + bx, y - dy + by);
            result(x, y) = sum / samples;
        }
    return result;
}

int effectRadius(float size)
{
    return std::clamp(static_cast<int>(std::ceil(size)), 0, maxEffectRadius);
}

int boxSide(float fixed, int measured)
{
    int side = fixed > 0 ? static_cast<int>(std::ceil(fixed)) : measured;
    return std::clamp(side, 1, maxImageSide);
}

// Premultiplied "source over destination" of one colour with the coverage as its alpha.
void composeOver(std::vector<float>* rgba, const Coverage& coverage, float r, float g, float b, float opacity)
{
    for (size_t i = 0; i < coverage.values.size(); ++i) {
        float alpha = coverage.values[i] * opacity;
        float* pixel = &(*rgba)[i * 4];
        float keep = 1 - alpha;
        pixel[0] = r * alpha + pixel[0] * keep;
        pixel[1] = g * alpha + pixel[1] * keep;
        pixel[2] = b * alpha + pixel[2] * keep;
        pixel[3] = alpha + pixel[3] * keep;
    }
}

}  // namespace

Image* renderText(const std::string& text, const FontDefinition& font)
{
    FT_Face face = FontLibrary::shared().face(font.fontName);
    if (!face)
        return nullptr;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::clamp(font.fontSize, 1, maxFontSize)));
    int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    int lineHeight = std::max(1, static_cast<int>(face->size->metrics.height >> 6));

    int stroke = font.stroke.enabled ? effectRadius(font.stroke.size) : 0;
    int shadowX = 0, shadowY = 0, blur = 0;
    if (font.shadow.enabled) {
        shadowX = std::clamp(static_cast<int>(std::lround(font.shadow.offset.width)), -maxEffectRadius, maxEffectRadius);
        shadowY = std::clamp(static_cast<int>(std::lround(-font.shadow.offset.height)), -maxEffectRadius, maxEffectRadius);
        blur = effectRadius(font.shadow.blur);
    }
    // Room around the text for the effects when the box is measured, not given.
    int margin = stroke + std::max(std::abs(shadowX), std::abs(shadowY)) + blur;

    int boxWidth = font.dimensions.width > 0 ? boxSide(font.dimensions.width, 1) : 0;
    Layout layout(face, boxWidth > 0 ? boxWidth - 2 * margin : 0);
    std::vector<Line> lines = layout.lines(decodeUtf8(text));
    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    int blockHeight = lineHeight * static_cast<int>(lines.size());
    int width = boxSide(font.dimensions.width, widest + 2 * margin);
    int height = boxSide(font.dimensions.height, blockHeight + 2 * margin);

    int top = margin;
    if (font.vertAlignment == TextVAlignment::Center)
        top = (height - blockHeight) / 2;
    else if (font.vertAlignment == TextVAlignment::Bottom)
        top = height - margin - blockHeight;

    Coverage fill(width, height);
    for (size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        int pen = margin;
        if (font.alignment == TextHAlignment::Center)
            pen = (width - line.width) / 2;
        else if (font.alignment == TextHAlignment::Right)
            pen = width - margin - line.width;
        int baseline = top + static_cast<int>(row) * lineHeight + ascender;
        char32_t previous = 0;
        for (char32_t code : line.codes) {
            bool loaded = false;
            int step = layout.advance(previous, code, &loaded);
            previous = code;
            if (!loaded || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
                pen += step;
                continue;
            }
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            int kerned = step - static_cast<int>(face->glyph->advance.x >> 6);
            int left = pen + kerned + face->glyph->bitmap_left;
            int rowTop = baseline - face->glyph->bitmap_top;
            for (unsigned by = 0; by < bitmap.rows; ++by)
                for (unsigned bx = 0; bx < bitmap.width; ++bx) {
                    int x = left + static_cast<int>(bx);
                    int y = rowTop + static_cast<int>(by);
                    if (x < 0 || y < 0 || x >= width || y >= height)
                        continue;
                    float value = bitmap.buffer[by * static_cast<unsigned>(bitmap.pitch) + bx] / 255.0f;
                    fill(x, y) = std::max(fill(x, y), value);
                }
            pen += step;
        }
    }

    std::vector<float> rgba(static_cast<size_t>(width) * height * 4, 0.0f);
    Coverage outline = stroke > 0 ? dilated(fill, stroke) : fill;
    if (font.shadow.enabled)
        composeOver(&rgba, shadowOf(outline, shadowX, shadowY, blur), 0, 0, 0, std::clamp(font.shadow.opacity, 0.0f, 1.0f));
    if (stroke > 0)
        composeOver(&rgba, outline, font.stroke.color.r / 255.0f, font.stroke.color.g / 255.0f,
                    font.stroke.color.b / 255.0f, 1);
    composeOver(&rgba, fill, font.fillColor.r / 255.0f, font.fillColor.g / 255.0f, font.fillColor.b / 255.0f, 1);

    std::vector<uint8_t> bytes(rgba.size());
    std::transform(rgba.begin(), rgba.end(), bytes.begin(),
                   [](float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); });
    return Image::create(std::move(bytes), width, height, 8, true, true);
}

}  // namespace TextRenderer
}  // namespace engine
