// The bridges board's layout: sizes, palette, the node tree and its textures, the orientation
// change, the frame and the refreshes. Gestures, displays and events live in the files beside.
#include "kelvo/ZTKelGuiBoard.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/base/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Action.h"
#include "engine/scene/SceneManager.h"
#include "generic/app/GenericApplication.h"
#include "generic/gui/ZTGenGuiCursor.h"
#include "generic/gui/ZTGenGuiPrimitives.h"
#include "generic/gui/ZTGenGuiUtils.h"
#include "generic/host/HostCalls.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelPosition.h"

using engine::PointF;
using engine::Rgb8;
using engine::SizeF;
using engine::Sprite;

namespace {

// Lays the bridges board out: it derives sizes and zoom limits from the window and device, builds
// the nodes of islands and bridges, and refreshes them from the model. Init has to succeed first,
// since it finds the bridges model that the later steps read. Then initializeGui fills the node
// arrays, builds the numbers and calls rotateBoardToOrientation, which gives the nodes their
// places. updateIsland and updateBridge copy the model's state into the nodes. The palette, the
// appearance flag and the rendered number pictures are shared by all boards, while the label
// atlases belong to one board.
const ZTKelGuiBoard::Palette darkPalette{
    {230, 230, 230}, {230, 230, 230}, {128, 128, 128}, {230, 230, 230}, {0, 0, 0},     {230, 230, 230},
    {230, 230, 230}, {230, 67, 78},   {77, 77, 77},    {179, 179, 179}, {89, 89, 89},
};
const ZTKelGuiBoard::Palette lightPalette{
    {29, 58, 0},  {29, 58, 0},    {166, 166, 166}, {29, 58, 0},     {255, 255, 255}, {29, 58, 0},
    {0, 0, 0},    {197, 16, 21},  {209, 216, 140}, {255, 241, 179}, {180, 221, 234},
};

// A writable copy that updateColors overwrites as a whole; a node tinted from it keeps its old
// colour until it is refreshed.
ZTKelGuiBoard::Palette palette = lightPalette;
// The appearance the palette was last written for; the frame's fill follows it.
bool paletteIsDark = false;

const char* const kLabelFont = "fonts/Arial.ttf";

// Whether the application is on screen, which decides if a rotation animates. Without an
// application object (a tool driving the core) the board counts as on screen.
bool isApplicationInForeground()
{
    auto* application = dynamic_cast<GenericApplication*>(engine::Application::shared());
    return !application || application->getIsForeground();
}

}  // namespace

ZTKelGuiBoard* ZTKelGuiBoard::create()
{
    return engine::createObject<ZTKelGuiBoard>();
}

ZTKelGuiBoard::~ZTKelGuiBoard()
{
    removeAllObservers();
}

// The observers under eventTarget capture this board's raw pointer, so they must be gone before
// the board is; the destructor relies on this call for that.
void ZTKelGuiBoard::removeAllObservers()
{
    ZTGenGuiBoard::removeAllObservers();
    engine::NotificationCenter::shared().removeAllObservers(&eventTarget);
}

ZTKelModelBoard* ZTKelGuiBoard::hasBoard() const
{
    return bridgesModel;
}

int ZTKelGuiBoard::islandsCount() const
{
    return hasBoard()->getCellsCount();
}

int ZTKelGuiBoard::bridgesCount() const
{
    return hasBoard()->getBridgesMap()->getBridgesCount();
}

const ZTKelGuiBoard::Palette& ZTKelGuiBoard::getPalette()
{
    return palette;
}

// Writes the colours and the flag together, because draw takes the frame's line from the palette
// and its fill from the flag.
void ZTKelGuiBoard::updateColors(bool darkMode)
{
    palette = darkMode ? darkPalette : lightPalette;
    paletteIsDark = darkMode;
}

// The cast drops the fraction, so cells have a whole size: a zoom factor of 1.3 gives 41.6 and
// thus 41.
int ZTKelGuiBoard::cellSizeForZoomFactor()
{
    return static_cast<int>(32 * ZTGenGuiUtils::getZoomFactor());
}

int ZTKelGuiBoard::getCellSize()
{
    if (cellSize <= 0)
        cellSize = cellSizeForZoomFactor();
    return cellSize;
}

// Being const, it computes the cell size afresh instead of calling getCellSize, which may store
// its result; both use the same formula and agree.
BoardTuning ZTKelGuiBoard::tuning() const
{
    BoardTuning product;
    const float cs = static_cast<float>(cellSizeForZoomFactor());
    product.margin = (ZTAppUtils::isDeviceTablet() ? 8 : 4) * ZTGenGuiUtils::getZoomFactor();
    // At the maximum zoom a tablet shows ten cells across the shorter usable side, a phone six.
    const SizeF window = engine::SceneManager::shared().getWinSize();
    const float usableWidth = window.width - 2 * product.margin;
    const float usableHeight = window.height - 2 * product.margin;
    // With a zoom factor of 1 and a window 768 wide and 1024 high, the margin of 8 leaves 752, and
    // 752 / 10 / 32 gives a maximum zoom of 2.35.
    product.maxZoomTablet = std::min(usableHeight / 10, usableWidth / 10) / cs;
    // For a phone window 320 wide and 480 high, the margin of 4 leaves 312, and 312 / 6 / 32 gives
    // 1.625.
    product.maxZoomPhone = std::min(usableHeight / 6, usableWidth / 6) / cs;
    product.longPressDelay = 0.5;
    product.tapTime = 0.49;
    product.tapSlop = 10;
    product.pressSlop = 8;
    return product;
}

bool ZTKelGuiBoard::init()
{
    if (!ZTGenGuiBoard::init())
        return false;
    // A bridges board shows nothing else; without one the layer would only crash later.
    bridgesModel = dynamic_cast<ZTKelModelBoard*>(getModelBoard());
    if (!bridgesModel)
        return false;
    // Orientation and offset enter getBoardSize and the cell positions, so both are set before any
    // layout of the nodes.
    setOrientation(Orientation(getDeviceOrientation()));
    const float cs = static_cast<float>(getCellSize());
    setCellsOffset(ZTAppUtils::isDeviceTablet() ? PointF{cs / 4, cs / 4} : PointF{cs / 8, cs / 8});
    labelScale = 0;
    labelTextureCache.clear();
    errorBridges = ZTGenModelIntSet::create();
    updateColors(getIsDarkmode());
    loadHintState();
    // The nodes do not exist yet, so updateAll returns at once here; the call still loads the
    // error setting that the later refreshes consult.
    updatePreferences();
    struct Observer {
        const char* name;
        void (ZTKelGuiBoard::*handler)(engine::Object*);
    };
    // Each lambda copies its observer, because the entries of this list are gone after the loop
    // while the registrations live on.
    for (Observer observer : {Observer{NOTIFY_SOLVED, &ZTKelGuiBoard::onDataUpdated},
                              Observer{NOTIFY_CLEARED, &ZTKelGuiBoard::onDataUpdated},
                              Observer{NOTIFY_CELL_CHANGED, &ZTKelGuiBoard::onCellChanged},
                              Observer{NOTIFY_ACTION_UNDO, &ZTKelGuiBoard::onActionUndo},
                              Observer{NOTIFY_ACTION_REDO, &ZTKelGuiBoard::onActionRedo},
                              Observer{NOTIFY_ACTION_RESTART, &ZTKelGuiBoard::onActionRestart},
                              Observer{NOTIFY_ACTION_SHOW_SOLUTION, &ZTKelGuiBoard::onActionShowSolution},
                              Observer{NOTIFY_ACTION_CHECK_PUZZLE, &ZTKelGuiBoard::onActionCheckPuzzle}})
        engine::NotificationCenter::shared().addObserver(
            &eventTarget, observer.name, [this, observer](engine::Object* sender) { (this->*observer.handler)(sender); });
    return true;
}

SizeF ZTKelGuiBoard::getBoardSize()
{
    // Also asked by the layer's init, before the bridges model is known.
    ZTGenModelBoard* board = getModelBoard();
    float cs = static_cast<float>(getCellSize());
    float rows = board ? static_cast<float>(board->getRowsCount()) : 0;
    float cols = board ? static_cast<float>(board->getColsCount()) : 0;
    if (getOrientation().getIsTurned())
        std::swap(rows, cols);
    const PointF offset = getCellsOffset();
    // On a phone with cells of 32 the offset is 4, so ten columns make a width of 10 * 32 + 2 * 4
    // = 328.
    return SizeF{cols * cs + 2 * offset.x, rows * cs + 2 * offset.y};
}

float ZTKelGuiBoard::getInitialZoomForWinSize(SizeF size)
{
    if (hasBoard()->getIsSolved())
        return ZTGenGuiBoard::getInitialZoomForWinSize(size);
    SizeF board = getBoardSize();
    float cells = ZTAppUtils::isDeviceTablet() ? 12 : 7;
    float cs = static_cast<float>(getCellSize());
    float usableWidth = size.width - 2 * getMargin();
    float usableHeight = size.height - 2 * getMargin();
    // The first two ratios fit the whole board, the last two stop a small one from growing too
    // large. With 312 usable points on a phone's shorter side and cells of 32, a 10 by 10 board
    // gets 312 / 328 = 0.95, whereas a 5 by 5 board could take 312 / 168 = 1.86 but is held at 312
    // / 7 / 32 = 1.39, seven cells across.
    return std::min({usableWidth / board.width, usableHeight / board.height, usableHeight / cells / cs,
                     usableWidth / cells / cs});
}

// An unsolved board cannot be zoomed out beyond its initial view, as both limits are the same
// value.
float ZTKelGuiBoard::getMinZoomForWinSize(SizeF size)
{
    if (hasBoard()->getIsSolved())
        return ZTGenGuiBoard::getMinZoomForWinSize(size);
    return getInitialZoomForWinSize(size);
}

float ZTKelGuiBoard::getMaxZoomForWinSize(SizeF)
{
    return ZTAppUtils::isDeviceTablet() ? getTuning().maxZoomTablet : getTuning().maxZoomPhone;
}

void ZTKelGuiBoard::updatePreferences()
{
    // Read before updateAll, whose island and bridge refreshes decide by this setting whether to
    // use the error colour.
    showErrorsSetting = engine::UserDefaults::shared().getBoolForKey("Settings-ShowErrors", false);
    ZTGenGuiBoard::updatePreferences();
    updateAll();
}

Sprite* ZTKelGuiBoard::makeIslandSprite(engine::Texture2D* texture, float scale, const Rgb8& color)
{
    Sprite* sprite = texture ? Sprite::createWithTexture(texture) : Sprite::create();
    sprite->setScale(1 / scale);
    sprite->setAnchorPoint(PointF{0, 0});
    sprite->setColor(color);
    return sprite;
}

void ZTKelGuiBoard::initializeGui()
{
    ZTKelModelBoard* board = hasBoard();
    // Textures are made at the maximum zoom and their sprites shrunk by 1 / scale, so they are not
    // enlarged beyond their own pixels when zoomed in fully. With cells of 32 and a scale of 2 the
    // texture is 64 wide and its circle has a radius of 28.8, drawn as 14.4 at zoom 1.
    const float scale = getMaxZoomForWinSize(getWinSize());
    const float cs = static_cast<float>(getCellSize());
    const float zoomFactor = ZTGenGuiUtils::getZoomFactor();
    const float radius = 0.45f * scale * cs;
    float ringStroke = zoomFactor;
    float lineWidth = 0.75f * zoomFactor;
    // Many small cells on screen at once: thicker lines keep them readable when zoomed out.
    if (static_cast<long long>(board->getRowsCount()) * board->getColsCount() > 520) {
        ringStroke *= 1.2f;
        lineWidth *= 1.1f;
    }
    const engine::RgbaF clear{0, 0, 0, 0};
    const engine::RgbaF white{1, 1, 1, 1};
    // Ring and disc are drawn in white because the sprites' colour is multiplied in: one texture
    // serves each state, and a recolouring needs no new picture.
    engine::RefPtr<engine::Texture2D> ringTexture =
        ZTGenGuiUtils::textureCircleInRect(cs * scale, cs * scale, radius, clear, white, ringStroke * scale);
    engine::RefPtr<engine::Texture2D> discTexture =
        ZTGenGuiUtils::textureCircleInRect(cs * scale, cs * scale, radius, white, clear, 0);

    struct Container {
        int zOrder;
        int tag;
    };
    // The first number is the drawing order, the second only the key for getChildByTag. Bridges
    // run from centre to centre, so the discs must lie above them to hide their ends; numbers, X
    // marks and rings follow on top.
    for (Container container : {Container{3, BridgesTag}, Container{4, DiscsTag}, Container{6, LabelsTag},
                                Container{7, XMarksTag}, Container{8, RingsTag}})
        addChild(engine::Node::create(), container.zOrder, container.tag);
    getChildByTag(XMarksTag)->setVisible(!board->getIsSolved());

    const int islands = islandsCount();
    const int bridges = bridgesCount();
    // The arrays get their full length with empty entries before isGuiBuilt is set, so a refresh
    // arriving during the build finds a null node and skips it.
    bridgeNodes.assign(bridges, nullptr);
    ringSprites.assign(islands, nullptr);
    labelSprites.assign(islands, nullptr);
    discSprites.assign(islands, nullptr);
    xNodes.assign(islands, nullptr);
    isGuiBuilt = true;

    setCursor(ZTGenGuiCursor::create());
    ZTGenGuiBoard::initializeGui();

    engine::Node* bridgesContainer = getChildByTag(BridgesTag);
    for (int b = 0; b < bridges; ++b) {
        ZTKelBridgeNode* node = ZTKelBridgeNode::create();
        node->setAnchorPoint(PointF{0, 0});
        node->setWidth(2 * lineWidth);
        node->setBgWidth(static_cast<int>(cs * 0.4f));
        bridgesContainer->addChild(node);
        bridgeNodes[b] = node;
        // Count and colours (the palette's, or the error colour of a filled but unsolved island)
        // as every later refresh sets them: the refresh of the preferences ran before the nodes existed.
        updateBridge(b);
    }
    // Margins of 0.18 on both sides of 0.64 add up to 1, which centres the mark in its cell. The
    // frame is in texture size and is brought back by the mark's 1 / scale, like the sprites.
    const engine::RectF xFrame{{0.18f * cs * scale, 0.18f * cs * scale}, {0.64f * cs * scale, 0.64f * cs * scale}};
    const bool dark = getIsDarkmode();
    engine::Node* discs = getChildByTag(DiscsTag);
    engine::Node* rings = getChildByTag(RingsTag);
    engine::Node* marks = getChildByTag(XMarksTag);
    for (int i = 0; i < islands; ++i) {
        discSprites[i] = makeIslandSprite(discTexture, scale, palette.discColor);
        discs->addChild(discSprites[i]);
        ringSprites[i] = makeIslandSprite(ringTexture, scale, palette.ringColor);
        rings->addChild(ringSprites[i]);
        ZTKelXNode* mark = ZTKelXNode::create(xFrame);
        mark->setScale(1 / scale);
        mark->setAnchorPoint(PointF{0, 0});
        mark->setVisible(false);
        styleXNode(mark, dark);
        marks->addChild(mark);
        xNodes[i] = mark;
    }
    // Has to follow the loop above: it calls updateIsland for every label, and that returns
    // without doing anything while ring, disc or mark is missing.
    buildHintsWithScale(scale);
    // Gives the nodes their real places; until here rings, discs, marks and bridges have none.
    rotateBoardToOrientation();
    // Comes after the refreshes above, because updateIsland and updateBridge would reset the disc
    // colours and bands of this display.
    if (!board->getIsSolved() && board->getIsFilled())
        highlightPathsAndErrors();
    addChild(getCursor(), 100);
    refreshCursorLocation(PointF{});
}

namespace {

engine::FontDefinition labelFont(int fontSize)
{
    engine::FontDefinition font;
    font.fontName = kLabelFont;
    font.fontSize = fontSize;
    font.alignment = engine::TextHAlignment::Center;
    font.vertAlignment = engine::TextVAlignment::Center;
    return font;
}

std::string numberText(int number)
{
    // Enough for any 32-bit int: the longest, -2147483648, takes 11 characters and the closing
    // zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    return text;
}

// The number pictures last rendered, at one side: every reopening of a board, and the next board
// of a volume, shows the same few numbers at the same side, and rendering them (each measured
// first) is most of a first layout's work. Bounded, so that a board of many numbers keeps no more.
struct RenderedLabels {
    static constexpr size_t kMostKept = 64;
    float side = 0;
    std::map<int, engine::RefPtr<engine::Image>> pictures;
};

RenderedLabels& renderedLabels()
{
    static RenderedLabels labels;
    return labels;
}

}  // namespace

// Renders the number once at the wanted size just to measure it, then shrinks the font in
// proportion if it is too wide. When nothing could be rendered, the unmeasured size is returned.
int ZTKelGuiBoard::getLabelFontSize(int number, float side)
{
    int fontSize = static_cast<int>(0.8f * side);
    // Wider than the square, the text would break between its digits and lose the lower line
    // below the square's edge.
    engine::Image* measured = engine::TextRenderer::renderText(numberText(number), labelFont(fontSize));
    // For a side of 40 the font starts at 32; if the text measures 50 across, 32 * 40 / 50 = 25.6
    // becomes 25. The lower bound of 1 keeps a very long number from ending at size 0.
    if (measured && measured->getWidth() > side)
        fontSize = std::max(1, static_cast<int>(fontSize * side / measured->getWidth()));
    return fontSize;
}

engine::Image* ZTKelGuiBoard::renderLabel(int number, float scale)
{
    const float side = scale * getCellSize();
    RenderedLabels& rendered = renderedLabels();
    // The key of the map is the number alone, so its pictures must all have the same side; a
    // request for another side drops them.
    if (rendered.side != side || rendered.pictures.size() >= RenderedLabels::kMostKept) {
        rendered.side = side;
        rendered.pictures.clear();
    }
    auto found = rendered.pictures.find(number);
    if (found != rendered.pictures.end())
        return found->second.get();
    engine::FontDefinition font = labelFont(getLabelFontSize(number, side));
    font.dimensions = SizeF{side, side};
    engine::Image* picture = engine::TextRenderer::renderText(numberText(number), font);
    // A failed rendering is not stored, so the next request for the number tries again.
    if (picture)
        rendered.pictures.emplace(number, picture);
    return picture;
}

// Rebuilds the number sprites for a scale, taking their atlas from the cache if this board has
// used the scale before. Repeating the current scale costs nothing, and before the nodes are built
// the call has no effect.
void ZTKelGuiBoard::buildHintsWithScale(float scale)
{
    if (!isGuiBuilt || scale == labelScale)
        return;
    engine::Node* labels = getChildByTag(LabelsTag);
    if (!labels)
        return;
    labels->removeAllChildren(false);
    ZTKelModelBoard* board = hasBoard();
    // Scales that agree to three decimals share an atlas: 1.2504 and 1.2508 both give the key
    // 1250. An unknown key creates an empty entry here, which the next block fills.
    LabelAtlas& cached = labelTextureCache[static_cast<int>(scale * 1000)];
    if (!cached.atlas) {
        // The set removes duplicates and sorts, and pictures and numbers are both taken from it in
        // that order. Islands with 3, 1, 3, 2 give the numbers 1, 2, 3 and the pictures 0, 1, 2,
        // which is what the binary search in getLabelPicture depends on.
        std::set<int> numbers;
        for (int i = 0; i < islandsCount(); ++i)
            numbers.insert(board->islandSolution(i));
        std::vector<engine::Image*> pictures;
        for (int number : numbers)
            pictures.push_back(renderLabel(number, scale));
        cached.atlas = engine::TextureAtlas::create(pictures);
        cached.numbers.assign(numbers.begin(), numbers.end());
    }
    const float cs = static_cast<float>(getCellSize());
    const int rows = board->getRowsCount();
    for (int i = 0; i < islandsCount(); ++i) {
        const int number = board->islandSolution(i);
        ZTGenModelPosition* position = board->getCellPosition(i);
        Sprite* label = Sprite::create();
        label->setAtlasPicture(cached.atlas, static_cast<size_t>(getLabelPicture(scale, number)));
        // Anchoring slightly below the middle lifts the picture by 0.03 of its side, about one
        // point in a cell of 32.
        label->setAnchorPoint(PointF{0.5f, 0.47f});
        // In floats: an island without a place answers the null position, far outside int sums.
        label->setPosition(PointF{static_cast<float>(position->getCol()) * cs,
                                  (static_cast<float>(rows - 1) - static_cast<float>(position->getRow())) * cs});
        label->setColor(palette.clueColor);
        label->setScale(1 / scale);
        labels->addChild(label);
        labelSprites[i] = label;
        updateIsland(i);
    }
    labelScale = scale;
}

engine::TextureAtlas* ZTKelGuiBoard::getCachedLabelAtlas(float scale) const
{
    // Uses find rather than the index operator, so that asking for a scale leaves no empty entry
    // in the cache.
    auto found = labelTextureCache.find(static_cast<int>(scale * 1000));
    return found == labelTextureCache.end() ? nullptr : found->second.atlas.get();
}

int ZTKelGuiBoard::getLabelPicture(float scale, int number) const
{
    auto found = labelTextureCache.find(static_cast<int>(scale * 1000));
    if (found == labelTextureCache.end() || !found->second.atlas)
        return -1;
    const std::vector<int>& numbers = found->second.numbers;
    // Yields the first number not below the wanted one, hence the comparison after it: in 1, 2, 4
    // the number 2 is picture 1, while 3 lands on 4 and answers -1.
    auto at = std::lower_bound(numbers.begin(), numbers.end(), number);
    return at != numbers.end() && *at == number ? static_cast<int>(at - numbers.begin()) : -1;
}

// Places all nodes for the device's present orientation, then either lets the base class finish
// the layout at once or animates towards it. It serves the first layout as well, where the node
// positions are set for the first time.
void ZTKelGuiBoard::rotateBoardToOrientation()
{
    if (!isGuiBuilt)
        return;
    // The zoom into the solved square of the old window would end there; the re-layout below
    // zooms into the new one's.
    stopActionByTag(kSolvedAnimationTag);
    // Must be read before setOrientation replaces the old value; a difference of 0 means that the
    // board has not turned.
    const float oldAngle = getOrientation().getAngle();
    setOrientation(Orientation(getDeviceOrientation()));
    const float delta = getOrientation().getAngle() - oldAngle;
    // A repeated call for the same orientation leaves the running animation alone, since that one
    // already ends in the final layout.
    if (delta == 0 && getActionByTag(kRotationTag))
        return;
    const bool animate = isApplicationInForeground();
    for (int i = 0; i < islandsCount(); ++i) {
        PointF anchor = getCellAnchorByIndex(i);
        for (engine::Node* node : {static_cast<engine::Node*>(getRingSprite(i)), static_cast<engine::Node*>(getDiscSprite(i)),
                                   static_cast<engine::Node*>(getXNode(i))})
            if (node)
                node->setPosition(anchor);
        Sprite* label = getLabelSprite(i);
        if (!label)
            continue;
        label->setPosition(getCellCenterByIndex(i));
        label->stopAllActions();
        if (delta != 0 && animate) {
            // The nodes take their new places immediately, so the number is first turned by the
            // difference and then eased back to upright. Adding to the present rotation lets a
            // turn that was interrupted continue from where it stood.
            label->setRotation(label->getRotation() + delta);
            label->runAction(engine::RotateTo::create(0.3f, 0));
        } else {
            label->setRotation(0);
        }
    }
    ZTGenModelBridgesMap* map = hasBoard()->getBridgesMap();
    const float half = getCellSize() / 2.0f;
    for (int b = 0; b < bridgesCount(); ++b) {
        // The bridge takes its geometry from the rings, so the island loop above must have moved
        // them already.
        Sprite* start = getRingSprite(map->getBridgeStart(b));
        Sprite* end = getRingSprite(map->getBridgeEnd(b));
        if (!start || !end)
            continue;
        ZTKelBridgeNode* node = getBridgeNode(b);
        if (!node)
            continue;
        node->setPosition(start->getPosition());
        node->setStart(PointF{half, half});
        // End points are relative to the node, which sits on the start ring's lower-left corner.
        // With cells of 32 and rings at (0, 0) and (96, 0), the line runs from (16, 16) to (112,
        // 16).
        node->setEnd(end->getPosition() + PointF{half, half} - start->getPosition());
        node->setBgStart(node->getStart());
        node->setBgEnd(node->getEnd());
    }
    SizeF size = getBoardSize();
    frameCorners = std::array<PointF, 2>{PointF{0, 0}, PointF{size.width, size.height}};
    if (delta == 0 || !animate) {
        ZTGenGuiBoard::rotateBoardToOrientation();
        return;
    }
    // Width and height change roles when the device turns, so the swapped position is the starting
    // point of the animation.
    setPosition(PointF{getPosition().y, getPosition().x});
    clearCongratulations();
    SizeF window = engine::SceneManager::shared().getWinSize();
    // A solved board is shown at the smallest zoom of the new window; an unsolved one keeps the
    // player's zoom.
    float target = hasBoard()->getIsSolved() ? getMinZoomForWinSize(window) : getScale();
    engine::Array* actions = engine::Array::create();
    zoom(target, PointF{}, actions, window);
    // Brings the zoom's actions to the same 0.3 seconds as the turning numbers, so that both end
    // together.
    for (engine::Object* action : *actions)
        if (auto* interval = dynamic_cast<engine::IntervalAction*>(action))
            interval->setDuration(0.3f);
    engine::Action* animation = engine::Sequence::create(
        {engine::Spawn::createWithArray(actions), engine::CallBack::create(this, &ZTKelGuiBoard::rotateAnimation)});
    animation->setTag(kRotationTag);
    // A rotation still under way is brought to its end first. The new animation is not running
    // yet, so stopping by tag hits only the old one.
    if (getActionByTag(kRotationTag))
        rotateAnimation();
    runAction(animation);
}

// Reached at the end of the animation or when a new rotation cuts it short; the base class's
// layout then replaces whatever intermediate position the actions had left.
void ZTKelGuiBoard::rotateAnimation()
{
    stopActionByTag(kRotationTag);
    ZTGenGuiBoard::rotateBoardToOrientation();
}

void ZTKelGuiBoard::draw()
{
    if (!frameCorners)
        return;
    engine::Transform transform = beginWorldDraw(this);
    useBlendFunc(engine::BlendFunc::straightAlpha());
    // The first matrix element stands for the scale, which holds while the layer is only moved and
    // scaled. At a scale of 2 and a zoom factor of 1, the frame line below is 3 wide.
    const float lineScale = transform[0][0] * ZTGenGuiUtils::getZoomFactor();
    const engine::RgbaF fill = paletteIsDark ? engine::RgbaF{0, 0, 0, 1} : engine::RgbaF{1, 1, 1, 1};
    PointF lower = engine::applyTransform(transform, (*frameCorners)[0]);
    PointF upper = engine::applyTransform(transform, (*frameCorners)[1]);
    // The fill goes first, otherwise it would cover the inner half of the frame line.
    drawRectAA(lower, upper, fill);
    drawRectFrameAA(lower, upper, 1.5f * lineScale, engine::toRgbaF(palette.frameColor));
    endWorldDraw(this, transform);
}

namespace {

// The node at an index that came from an event or a gesture; none outside the array.
template <class T>
T* nodeAt(const std::vector<engine::RefPtr<T>>& nodes, int index)
{
    return index >= 0 && index < static_cast<int>(nodes.size()) ? nodes[index].get() : nullptr;
}

}  // namespace

Sprite* ZTKelGuiBoard::getRingSprite(int island) const
{
    return nodeAt(ringSprites, island);
}

Sprite* ZTKelGuiBoard::getDiscSprite(int island) const
{
    return nodeAt(discSprites, island);
}

Sprite* ZTKelGuiBoard::getLabelSprite(int island) const
{
    return nodeAt(labelSprites, island);
}

ZTKelXNode* ZTKelGuiBoard::getXNode(int island) const
{
    return nodeAt(xNodes, island);
}

ZTKelBridgeNode* ZTKelGuiBoard::getBridgeNode(int bridge) const
{
    return nodeAt(bridgeNodes, bridge);
}

// The colour comes from the shared palette, so updateColors has to run before marks are styled;
// only the width follows the argument.
void ZTKelGuiBoard::styleXNode(ZTKelXNode* mark, bool dark)
{
    mark->setWidth(dark ? 2.2f : 1.1f);
    mark->setColor(engine::toRgbaF(palette.xColor));
}

void ZTKelGuiBoard::updateIsland(int index)
{
    Sprite* ring = getRingSprite(index);
    Sprite* disc = getDiscSprite(index);
    ZTKelXNode* mark = getXNode(index);
    // Ring, disc and mark are required, but the label may be missing, and is checked separately
    // below.
    if (!ring || !disc || !mark)
        return;
    ZTKelModelBoard* board = hasBoard();
    const bool filled = board->isIslandFilled(index);
    Sprite* label = getLabelSprite(index);
    if (label)
        label->setColor(filled ? palette.clueFilledColor : palette.clueColor);
    // Also wipes a group's colour from the disc, so a caller that wants to keep a group display
    // has to show it again afterwards.
    disc->setColor(palette.discColor);
    mark->setVisible(filled);
    // An island that is not filled yet is not marked as an error, even with the setting on.
    if (showErrorsSetting && filled && !board->isIslandSolved(index)) {
        ring->setColor(palette.errorColor);
        if (label)
            label->setColor(palette.errorColor);
    } else {
        ring->setColor(palette.ringColor);
    }
}

// Returns the bridge to its normal look and only then applies the error colour, so a mistake that
// has been corrected leaves no trace.
void ZTKelGuiBoard::updateBridge(int index)
{
    ZTKelBridgeNode* node = getBridgeNode(index);
    if (!node)
        return;
    ZTKelModelBoard* board = hasBoard();
    node->setCount(board->bridgeCurrent(index));
    node->setColor(palette.bridgeColor);
    node->setBgColor(palette.bridgeBgColor);
    node->setShowBg(false);
    if (!showErrorsSetting)
        return;
    ZTGenModelBridgesMap* map = board->getBridgesMap();
    // One wrong end is enough to colour the whole bridge, even if the other island is solved.
    for (int island : {map->getBridgeStart(index), map->getBridgeEnd(index)})
        if (board->isIslandFilled(island) && !board->isIslandSolved(island))
            node->setColor(palette.errorColor);
}

void ZTKelGuiBoard::updateAll()
{
    if (!isGuiBuilt)
        return;
    for (int i = 0; i < islandsCount(); ++i)
        updateIsland(i);
    for (int b = 0; b < bridgesCount(); ++b)
        updateBridge(b);
    // The refreshes above removed the bands and group colours, so the record of which island is
    // highlighted must be cleared with them.
    tappedIsland = -1;
    pathIsland = -1;
}
