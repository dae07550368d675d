// SolvedOverlay: building the layer over a solved board (stack above the board, name below, the
// volume's previous and next buttons, the full-window leave button), finding it again and its
// play-time label. On the engine's nodes and menus, the host calls, the open puzzle and the
// host-rendered textures.
#include "generic/gui/SolvedOverlay.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "generic/format/ZTGenFormatHeader.h"
#include "generic/gui/ZTGenGuiBoard.h"
#include "generic/gui/ZTGenGuiUtils.h"
#include "generic/host/HostCalls.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/puzzle/ZTGenPuzzle.h"

namespace {

using engine::PointF;
using engine::Rgb8;
using engine::SizeF;

const char* const timeFont = "fonts/Arial Narrow.ttf";
const char* const boldFont = "fonts/Arial Narrow Bold.ttf";
const char* const timerFormatKey = "AllCongratulationsTimerMessage";
const char* const fallbackTimerFormat = "%lld:%02lld:%02lld";
const char* const weeklyBonusSuffix = "WeeklyBonus";

// The overlay layer, or none.
engine::Node* findOverlay(ZTGenGuiBoard& board)
{
    engine::Node* parent = board.getParent();
    if (!parent || parent->getChildren().empty())
        return nullptr;
    return parent->getChildren().front()->getChildByTag(SolvedOverlay::kTag);
}

bool isTimeShown(bool showTime, int64_t playTime)
{
    return showTime && playTime > 0;
}

// Whether a format from the host consumes exactly three long long integers and nothing else:
// every conversion d, i, u, o, x or X with the length "ll", flags, a width and a precision of
// at most two digits each (no "*", no positions), and "%%". Anything else could make printf read
// what was never passed, write through %n, or print a width the size of the memory.
bool isTimerFormat(const std::string& format)
{
    auto digits = [&](size_t& at) {
        size_t start = at;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9')
            ++at;
        return at - start <= 2;
    };
    int conversions = 0;
    for (size_t at = 0; at < format.size(); ++at) {
        if (format[at] != '%')
            continue;
        if (++at < format.size() && format[at] == '%')
            continue;
        while (at < format.size() && std::string("-+ #0").find(format[at]) != std::string::npos)
            ++at;
        if (!digits(at))
            return false;
        if (at < format.size() && format[at] == '.' && !digits(++at))
            return false;
        if (format.compare(at, 2, "ll") != 0)
            return false;
        at += 2;
        if (at >= format.size() || std::string("diuoxX").find(format[at]) == std::string::npos)
            return false;
        ++conversions;
    }
    return conversions == 3;
}

// The play time as the host's text shows it: hours, minutes and seconds.
std::string playTimeText(int64_t seconds)
{
    engine::String* hostFormat = localizedString(timerFormatKey);
    std::string format = hostFormat ? hostFormat->text() : std::string();
    if (!isTimerFormat(format)) {
        engine::logMessage(engine::LogPriority::Warn, ZTAppUtils::getLogTag(),
                           "%s \"%s\" is no format of three 64-bit integers; using \"%s\"", timerFormatKey,
                           format.c_str(), fallbackTimerFormat);
        format = fallbackTimerFormat;
    }
    const long long hours = seconds / 3600;
    const long long minutes = (seconds - hours * 3600) / 60;
    const long long rest = seconds - (seconds / 60) * 60;
    return engine::String::createWithFormat(format.c_str(), hours, minutes, rest)->text();
}

Rgb8 resourceColor(const char* name)
{
    return engine::rgb8FromPacked(static_cast<uint32_t>(getColorFromResource(name)));
}

// A sprite of the host's drawable; an empty one when the host gave no picture, so the layout
// still holds.
engine::Sprite* drawableSprite(const char* name)
{
    engine::Sprite* sprite = engine::Sprite::createWithTexture(ZTGenGuiUtils::textureFromDrawable(name, true));
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* backgroundSprite(engine::Texture2D* texture, Rgb8 tint)
{
    engine::Sprite* sprite = texture ? engine::Sprite::createWithTexture(texture) : engine::Sprite::create();
    sprite->setColor(tint);
    return sprite;
}

// The text and the arrow of a navigation button, and the width the button needs.
struct ButtonContent {
    engine::LabelTTF* label;
    engine::Sprite* arrow;
    float width(float u) const
    {
        return 25 * u + label->getContentSize().width + 15 * u + arrow->getContentSize().width + 25 * u;
    }
};

ButtonContent buttonContent(const char* textKey, const char* arrowName, bool arrowOnTheLeft, float fontSize)
{
    engine::String* text = localizedString(textKey);
    ButtonContent content{engine::LabelTTF::create(text ? text->text() : std::string(), boldFont, fontSize, SizeF{},
                                                   engine::TextHAlignment::Center),
                          drawableSprite(arrowName)};
    content.label->setAnchorPoint(PointF{arrowOnTheLeft ? 1.0f : 0.0f, 0.5f});
    content.arrow->setAnchorPoint(PointF{arrowOnTheLeft ? 0.0f : 1.0f, 0.5f});
    return content;
}

struct ButtonColors {
    Rgb8 base, pressed, disabledBackground, enabledText, disabledText;
};

// A navigation button: its background tinted by state (an item that does not count as enabled
// still calls its action, which checks the index again), the arrow on the outer side.
engine::MenuItemSprite* navigationButton(const ButtonContent& content, bool arrowOnTheLeft, bool enabled,
                                         engine::Texture2D* background, const ButtonColors& colors, float bw,
                                         float u, engine::MenuItem::Callback callback)
{
    const Rgb8 normal = enabled ? colors.base : colors.disabledBackground;
    const Rgb8 selected = enabled ? colors.pressed : colors.disabledBackground;
    auto* item = engine::MenuItemSprite::create(backgroundSprite(background, normal),
                                                backgroundSprite(background, selected),
                                                backgroundSprite(background, colors.disabledBackground),
                                                std::move(callback));
    const Rgb8 text = enabled ? colors.enabledText : colors.disabledText;
    content.label->setFontFillColor(text);
    content.arrow->setColor(text);
    const float lw = content.label->getContentSize().width;
    const float aw = content.arrow->getContentSize().width;
    const float p = (bw - (lw + 15 * u + aw)) / 2;
    const SizeF size = item->getContentSize();
    engine::Node* left = arrowOnTheLeft ? static_cast<engine::Node*>(content.arrow) : content.label;
    engine::Node* right = arrowOnTheLeft ? static_cast<engine::Node*>(content.label) : content.arrow;
    left->setPosition(p, size.height / 2);
    right->setPosition(size.width - p, size.height / 2);
    item->addChild(content.arrow);
    item->addChild(content.label);
    return item;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A menu callback calling a board method; the board stays alive as long as the item.
engine::MenuItem::Callback boardCallback(ZTGenGuiBoard& board, void (ZTGenGuiBoard::*method)())
{
    engine::RefPtr<ZTGenGuiBoard> target(&board);
    return [target, method](engine::Object*) { (target.get()->*method)(); };
}

}  // namespace

void SolvedOverlay::show(ZTGenGuiBoard& board, ZTGenPuzzle& puzzle)
{
    engine::Node* parent = board.getParent();
    if (!parent || parent->getChildren().empty())
        return;
    engine::Node* background = parent->getChildren().front();

    const SizeF win = board.getWinSize();
    const float u = 0.5f * ZTAppUtils::getDeviceDensity();
    const float textSize = 32 * u;
    const bool dark = getIsDarkmode();
    const Rgb8 familyWhite = resourceColor("mode_family_white_color");
    const Rgb8 familyBlue = resourceColor("mode_family_blue_color");
    const Rgb8 familyBlack3 = resourceColor("mode_family_black3_color");
    const Rgb8 familyMid = resourceColor("family_color_mid");
    const Rgb8 whiteBlue = resourceColor("mode_white_blue_color");
    const Rgb8 whiteBlack = resourceColor("mode_white_black_color");
    const Rgb8 greyWhite = resourceColor("mode_grey_white_color");
    const Rgb8 greyGrey5 = resourceColor("mode_grey_grey5_color");

    // Its origin is the window's centre: a layer is placed by its origin.
    engine::Layer* overlay = engine::Layer::create();
    overlay->setAnchorPoint(PointF{0.5f, 0.5f});
    overlay->setPosition(win.width / 2, win.height / 2);
    background->addChild(overlay, 1, kTag);

    const engine::RectF frame = board.getBoardFrame();
    const PointF low = overlay->convertToNodeSpace(PointF{frame.minX(), frame.minY()});
    const PointF high = overlay->convertToNodeSpace(PointF{frame.maxX(), frame.maxY()});
    const PointF c{(low.x + high.x) / 2, (low.y + high.y) / 2};

    // The stack above the board, bottom up; a hidden time label keeps its place.
    engine::Sprite* icon = drawableSprite("icon_puzzlesolved");
    engine::Sprite* title = drawableSprite("title_puzzlesolved");
    icon->setColor(familyWhite);
    title->setColor(familyWhite);
    const int64_t playTime = puzzle.getPlayTime();
    engine::LabelTTF* time = engine::LabelTTF::create(playTimeText(playTime), timeFont, textSize);
    time->setFontFillColor(greyGrey5);
    time->setVisible(isTimeShown(board.getShowTime(), playTime));
    for (engine::Node* node : {static_cast<engine::Node*>(icon), static_cast<engine::Node*>(title),
                               static_cast<engine::Node*>(time)})
        node->setAnchorPoint(PointF{0.5f, 0});
    time->setPosition(c.x, high.y + 10 * u);
    title->setPosition(c.x, time->boundingBox().maxY() + 10 * u);
    icon->setPosition(c.x, title->boundingBox().maxY() + 10 * u);
    overlay->addChild(icon);
    overlay->addChild(title);
    overlay->addChild(time, 0, kTimeLabelTag);

    ButtonContent prev = buttonContent("AllCongratulationsButtonPrev", "barbutton_prev", true, textSize);
    ButtonContent next = buttonContent("AllCongratulationsButtonNext", "barbutton_next", false, textSize);
    const float bw = std::max(prev.width(u), next.width(u));

    ZTGenFormatHeader* header = puzzle.getHeader();
    engine::String* name = header ? header->getName() : nullptr;
    if (name && !name->text().empty()) {
        engine::LabelTTF* label =
            engine::LabelTTF::create(name->text(), boldFont, 1.1f * textSize, SizeF{(bw + 6.5f * u) * 2, 0},
                                     engine::TextHAlignment::Center, engine::TextVAlignment::Top);
        label->setAnchorPoint(PointF{0.5f, 1});
        label->setFontFillColor(greyWhite);
        label->setPosition(c.x, low.y - 10 * u);
        overlay->addChild(label);
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setAnchorPoint(PointF{0.5f, 0.5f});
    menu->setPosition(0, 0);
    overlay->addChild(menu);

    engine::String* volumeId = puzzle.getVolumeId();
    if (!endsWith(volumeId ? volumeId->text() : std::string(), weeklyBonusSuffix)) {
        float y0 = 28 * u;
        if (ZTAppUtils::isDeviceTablet()) {
            const float iconBottom = icon->convertToWorldSpace(PointF{}).y;
            y0 = std::min(y0, win.height - iconBottom - icon->getContentSize().height * icon->getScale());
        }
        const engine::RgbaF white{1, 1, 1, 1};
        engine::Texture2D* texture = ZTGenGuiUtils::textureRoundedRect(bw, 72 * u, 16 * u, 16 * u, white, white, 0);
        ButtonColors colors;
        colors.base = familyBlack3;
        colors.pressed = ZTGenGuiUtils::getColorWithOpacity(familyBlack3, 110);
        colors.disabledBackground = dark ? familyBlack3 : ZTGenGuiUtils::getColorInterpolated(familyBlack3, familyMid, 0.75f);
        colors.enabledText = whiteBlue;
        colors.disabledText = ZTGenGuiUtils::getColorBlended(familyBlue, whiteBlack, dark ? 151 : 51);

        const int i = puzzle.getPuzzleIndex();
        const int n = puzzle.getVolumeSize();
        engine::MenuItemSprite* prevItem =
            navigationButton(prev, true, 1 <= i && i < n, texture, colors, bw, u,
                             boardCallback(board, &ZTGenGuiBoard::onPrevPuzzleClicked));
        engine::MenuItemSprite* nextItem =
            // In 64 bits: the host may send any volume size, the least one too.
            navigationButton(next, false, 0 <= i && i + 1LL < n, texture, colors, bw, u,
                             boardCallback(board, &ZTGenGuiBoard::onNextPuzzleClicked));
        const float bottom = 2 * y0 - win.height / 2;
        prevItem->setAnchorPoint(PointF{1, 0});
        prevItem->setPosition(c.x - 6.5f * u, bottom);
        nextItem->setAnchorPoint(PointF{0, 0});
        nextItem->setPosition(c.x + 6.5f * u, bottom);
        // Added before the full-window item, so a touch on them is theirs.
        menu->addChild(prevItem);
        menu->addChild(nextItem);
    }

    engine::MenuItem* leave = engine::MenuItem::create(boardCallback(board, &ZTGenGuiBoard::onSolvedPuzzleClicked));
    leave->setContentSize(win);
    leave->setAnchorPoint(PointF{0.5f, 0.5f});
    leave->setPosition(0, 0);
    menu->addChild(leave, 0, kLeaveButtonTag);
}

void SolvedOverlay::remove(ZTGenGuiBoard& board)
{
    if (engine::Node* overlay = findOverlay(board))
        overlay->removeFromParent();
}

void SolvedOverlay::updateTimeLabel(ZTGenGuiBoard& board, bool showTime)
{
    engine::Node* overlay = findOverlay(board);
    engine::Node* label = overlay ? overlay->getChildByTag(kTimeLabelTag) : nullptr;
    if (!label)
        return;
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    label->setVisible(isTimeShown(showTime, puzzle ? puzzle->getPlayTime() : 0));
}
