// Text rendering with FreeType: layout of lines and words, glyph coverage, then stroke
// (coverage widened by the stroke size), shadow (shifted and blurred) and fill composed over
// each other in premultiplied RGBA; the pictures of recent texts kept.
#include "engine/render/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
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
    // The font file of the name through the search path, the fallback's when it is not found.
    static std::string path(const std::string& fontName)
    {
        const FileUtils& files = FileUtils::shared();
        std::string path = files.fullPathForFilename(fontName);
        if (!files.isFileExist(path)) {
            logMessage(LogPriority::Error, logTag, "font %s not found, using %s", fontName.c_str(), fallbackFont);
            path = files.fullPathForFilename(fallbackFont);
        }
        return path;
    }
    FT_Face face(const std::string& path)
    {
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

// The pictures of the texts rendered last, by font file, text and definition: every opening of a
// puzzle shows the same labels and messages again, and a new context renders every text of the
// volatile list again. Rendering is deterministic, so a kept picture is the one a new rendering
// would give. Emptied when it would hold more than its bound.
class RenderedTexts {
public:
    static RenderedTexts& shared()
    {
        // Never destroyed: texts may be rendered while the process ends.
        static RenderedTexts* texts = new RenderedTexts();
        return *texts;
    }

    // Everything a picture depends on, as one text.
    static std::string keyOf(const std::string& fontPath, const std::string& text, const FontDefinition& font)
    {
        std::string key = fontPath + '\0' + std::to_string(text.size()) + '\0' + text;
        const auto add = [&key](const auto& value) {
            key.append(reinterpret_cast<const char*>(&value), sizeof value);
        };
        add(font.fontSize);
        add(font.dimensions.width);
        add(font.dimensions.height);
        add(font.alignment);
        add(font.vertAlignment);
        for (const Rgb8& color : {font.fillColor, font.stroke.color})
            key.append({static_cast<char>(color.r), static_cast<char>(color.g), static_cast<char>(color.b)});
        add(font.shadow.enabled);
        add(font.shadow.offset.width);
        add(font.shadow.offset.height);
        add(font.shadow.blur);
        add(font.shadow.opacity);
        add(font.stroke.enabled);
        add(font.stroke.size);
        return key;
    }

    // A new image of the kept picture (callers may take its pixels); none when none is kept.
    Image* find(const std::string& key) const
    {
        auto found = pictures_.find(key);
        if (found == pictures_.end())
            return nullptr;
        const Image* picture = found->second;
        return Image::create(picture->getData(), picture->getWidth(), picture->getHeight(), 8, true, true);
    }

    // Keeps a copy of the picture; one larger than an eighth of the bound is not kept.
    void keep(std::string key, const Image* picture)
    {
        const size_t size = picture->getData().size();
        if (size > kMostBytes / 8)
            return;
        if (bytes_ + size > kMostBytes) {
            pictures_.clear();
            bytes_ = 0;
        }
        bytes_ += size;
        pictures_[std::move(key)] =
            Image::create(picture->getData(), picture->getWidth(), picture->getHeight(), 8, true, true);
    }

private:
    RenderedTexts() = default;
    // A few screens of text on a large phone.
    static constexpr size_t kMostBytes = 8 << 20;
    std::unordered_map<std::string, RefPtr<Image>> pictures_;
    size_t bytes_ = 0;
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

// Pen positions and widths in pixels: one line of a hostile text may be wider than an int counts.
using Pixels = long long;

struct Line {
    std::vector<char32_t> codes;
    Pixels width = 0;
};

// Lines of a text: broken at newlines and, in a box of fixed width, before a word that would
// overflow it (a word wider than the box by itself is split between characters). The width of
// the line being filled is kept as it grows, so the layout takes time in proportion to the text.
class Layout {
public:
    Layout(FT_Face face, int maxWidth) : face_(face), maxWidth_(maxWidth) {}

    std::vector<Line> lines(const std::vector<char32_t>& text)
    {
        lines_.clear();
        startLine();
        std::vector<char32_t> word;
        for (char32_t code : text) {
            if (code == U'\n') {
                place(word);
                startLine();
                continue;
            }
            word.push_back(code);
            if (code == U' ')
                place(word);
        }
        place(word);
        for (Line& line : lines_) {
            while (!line.codes.empty() && line.codes.back() == U' ')
                line.codes.pop_back();
            line.width = width(line.codes);
        }
        return std::move(lines_);
    }

    // Kerning between two glyphs, in pixels (0 after none).
    int kerning(char32_t previous, char32_t code) const
    {
        if (!previous || !FT_HAS_KERNING(face_))
            return 0;
        FT_Vector delta{0, 0};
        FT_Get_Kerning(face_, FT_Get_Char_Index(face_, previous), FT_Get_Char_Index(face_, code), FT_KERNING_DEFAULT,
                       &delta);
        return static_cast<int>(delta.x >> 6);
    }

    // A glyph's own advance in pixels, 0 when it cannot be loaded; measured once per glyph.
    int advanceOf(char32_t code)
    {
        auto found = advances_.find(code);
        if (found != advances_.end())
            return found->second;
        int advance = 0;
        if (FT_Load_Char(face_, code, FT_LOAD_DEFAULT) == 0)
            advance = static_cast<int>(face_->glyph->advance.x >> 6);
        advances_.emplace(code, advance);
        return advance;
    }

    // Pen advance of the glyph after the previous one, kerning included.
    int measure(char32_t previous, char32_t code) { return kerning(previous, code) + advanceOf(code); }

    Pixels width(const std::vector<char32_t>& codes)
    {
        Pixels total = 0;
        char32_t previous = 0;
        for (char32_t code : codes) {
            total += measure(previous, code);
            previous = code;
        }
        return total;
    }

private:
    void startLine()
    {
        lines_.emplace_back();
        lineAdvance_ = 0;
        lineInk_ = 0;
    }

    void append(char32_t code)
    {
        std::vector<char32_t>& codes = lines_.back().codes;
        lineAdvance_ += measure(codes.empty() ? 0 : codes.back(), code);
        codes.push_back(code);
        if (code != U' ')
            lineInk_ = lineAdvance_;
    }

    // The width of the line with more appended, trailing spaces left out (they do not count
    // against the box).
    Pixels widthWith(const std::vector<char32_t>& more)
    {
        size_t end = more.size();
        while (end > 0 && more[end - 1] == U' ')
            --end;
        if (end == 0)
            return lineInk_;
        const std::vector<char32_t>& codes = lines_.back().codes;
        Pixels total = lineAdvance_;
        char32_t previous = codes.empty() ? 0 : codes.back();
        for (size_t i = 0; i < end; ++i) {
            total += measure(previous, more[i]);
            previous = more[i];
        }
        return total;
    }

    bool overflows(const std::vector<char32_t>& more)
    {
        return maxWidth_ > 0 && !lines_.back().codes.empty() && widthWith(more) > maxWidth_;
    }

    void place(std::vector<char32_t>& word)
    {
        if (word.empty())
            return;
        if (overflows(word))
            startLine();
        for (char32_t code : word) {
            if (code != U' ' && overflows({code}))
                startLine();
            append(code);
        }
        word.clear();
    }

    FT_Face face_;
    int maxWidth_;
    std::map<char32_t, int> advances_;
    std::vector<Line> lines_;
    Pixels lineAdvance_ = 0;  // pen position after the line's codes
    Pixels lineInk_ = 0;      // the same after its last code that is not a space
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

// Whole pixels from a size, rounded up and bounded before the conversion (NaN gives low).
int ceilWithin(float value, int low, int high)
{
    if (!(value > low))
        return low;
    return value < high ? static_cast<int>(std::ceil(value)) : high;
}

// An offset in whole pixels, rounded and bounded to +-limit (NaN gives 0).
int offsetWithin(float value, int limit)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::lround(std::clamp(value, -static_cast<float>(limit), static_cast<float>(limit))));
}

int effectRadius(float size)
{
    return ceilWithin(size, 0, maxEffectRadius);
}

int boxSide(float fixed, Pixels measured)
{
    return fixed > 0 ? ceilWithin(fixed, 1, maxImageSide)
                     : static_cast<int>(std::clamp<Pixels>(measured, 1, maxImageSide));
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
    const std::string fontPath = FontLibrary::path(font.fontName);
    std::string key = RenderedTexts::keyOf(fontPath, text, font);
    if (Image* kept = RenderedTexts::shared().find(key))
        return kept;
    FT_Face face = FontLibrary::shared().face(fontPath);
    if (!face)
        return nullptr;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::clamp(font.fontSize, 1, maxFontSize)));
    int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    int lineHeight = std::max(1, static_cast<int>(face->size->metrics.height >> 6));

    int stroke = font.stroke.enabled ? effectRadius(font.stroke.size) : 0;
    int shadowX = 0, shadowY = 0, blur = 0;
    if (font.shadow.enabled) {
        shadowX = offsetWithin(font.shadow.offset.width, maxEffectRadius);
        shadowY = offsetWithin(-font.shadow.offset.height, maxEffectRadius);
        blur = effectRadius(font.shadow.blur);
    }
    // Room around the text for the effects when the box is measured, not given.
    int margin = stroke + std::max(std::abs(shadowX), std::abs(shadowY)) + blur;

    int boxWidth = font.dimensions.width > 0 ? boxSide(font.dimensions.width, 1) : 0;
    Layout layout(face, boxWidth > 0 ? boxWidth - 2 * margin : 0);
    std::vector<Line> lines = layout.lines(decodeUtf8(text));
    Pixels widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    Pixels blockHeight = static_cast<Pixels>(lineHeight) * static_cast<Pixels>(lines.size());
    int width = boxSide(font.dimensions.width, widest + 2 * margin);
    int height = boxSide(font.dimensions.height, blockHeight + 2 * margin);

    Pixels top = margin;
    if (font.vertAlignment == TextVAlignment::Center)
        top = (height - blockHeight) / 2;
    else if (font.vertAlignment == TextVAlignment::Bottom)
        top = height - margin - blockHeight;
    // How far any glyph of the face reaches from its pen position, in whole pixels with room
    // for hinting: glyphs wholly outside the image are neither loaded nor rendered.
    Pixels reachUp = (FT_MulFix(face->bbox.yMax, face->size->metrics.y_scale) >> 6) + 2;
    Pixels reachDown = (-FT_MulFix(face->bbox.yMin, face->size->metrics.y_scale) >> 6) + 2;
    int reachLeft = static_cast<int>(FT_MulFix(face->bbox.xMin, face->size->metrics.x_scale) >> 6) - 2;
    int reachRight = static_cast<int>(FT_MulFix(face->bbox.xMax, face->size->metrics.x_scale) >> 6) + 2;

    Coverage fill(width, height);
    for (size_t row = 0; row < lines.size(); ++row) {
        Pixels lineBaseline = top + static_cast<Pixels>(row) * lineHeight + ascender;
        if (lineBaseline + reachDown < 0)
            continue;  // above the image: nothing of it shows
        if (lineBaseline - reachUp >= height)
            break;  // below it, and so are the lines after it
        const Line& line = lines[row];
        Pixels pen = margin;
        if (font.alignment == TextHAlignment::Center)
            pen = (width - line.width) / 2;
        else if (font.alignment == TextHAlignment::Right)
            pen = width - margin - line.width;
        int baseline = static_cast<int>(lineBaseline);
        char32_t previous = 0;
        for (char32_t code : line.codes) {
            int kerned = layout.kerning(previous, code);
            int step = kerned + layout.advanceOf(code);
            previous = code;
            bool outside = pen + kerned + reachRight < 0 || pen + kerned + reachLeft >= width;
            if (outside || FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0 ||
                FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
                pen += step;
                continue;
            }
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            int left = static_cast<int>(pen + kerned + face->glyph->bitmap_left);  // near the image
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
        composeOver(&rgba, shadowOf(outline, shadowX, shadowY, blur), 0, 0, 0,
                    font.shadow.opacity > 0 ? std::min(font.shadow.opacity, 1.0f) : 0.0f);  // NaN: none
    if (stroke > 0)
        composeOver(&rgba, outline, font.stroke.color.r / 255.0f, font.stroke.color.g / 255.0f,
                    font.stroke.color.b / 255.0f, 1);
    composeOver(&rgba, fill, font.fillColor.r / 255.0f, font.fillColor.g / 255.0f, font.fillColor.b / 255.0f, 1);

    std::vector<uint8_t> bytes(rgba.size());
    std::transform(rgba.begin(), rgba.end(), bytes.begin(),
                   [](float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); });
    Image* picture = Image::create(std::move(bytes), width, height, 8, true, true);
    if (picture)
        RenderedTexts::shared().keep(std::move(key), picture);
    return picture;
}

}  // namespace TextRenderer
}  // namespace engine
