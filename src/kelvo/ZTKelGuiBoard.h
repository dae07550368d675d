// ZTKelGuiBoard: the bridges board layer: sizes and palette, the island and bridge nodes, the
// drag-to-build gestures, the group and error displays, and its reactions to the model's events
// and the host's actions. On ZTGenGuiBoard, the bridges model and the drawing toolkit.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/Sprite.h"
#include "generic/gui/ZTGenGuiBoard.h"
#include "generic/model/ZTGenModelIntSet.h"
#include "kelvo/ZTKelBridgeNode.h"
#include "kelvo/ZTKelModelBoard.h"
#include "kelvo/ZTKelModelHints.h"
#include "kelvo/ZTKelXNode.h"

class ZTKelGuiBoard : public ZTGenGuiBoard {
public:
    // The eleven colour roles, shared by every board and rewritten by updateColors.
    struct Palette {
        engine::Rgb8 frameColor, clueColor, clueFilledColor, ringColor, discColor, bridgeColor, xColor, errorColor,
            bridgeBgColor, groupColor, otherGroupColor;
    };
    // Tags of the node containers.
    enum ContainerTag { RingsTag = 2, BridgesTag = 3, LabelsTag = 4, DiscsTag = 5, XMarksTag = 6 };
    // Tags of the rotation animation and of the zoom into the solved square.
    static constexpr int kRotationTag = 1000;
    static constexpr int kSolvedAnimationTag = 1001;

    // None when there is no open puzzle or its board is not a bridges board.
    static ZTKelGuiBoard* create();
    ZTKelGuiBoard() = default;
    ~ZTKelGuiBoard() override;

    bool init() override;
    // The board frame beneath the children.
    void draw() override;
    void rotateBoardToOrientation() override;
    // The grid plus the offset gap on every side, turned with the device.
    engine::SizeF getBoardSize() override;
    int getCellSize() override;
    float getMinZoomForWinSize(engine::SizeF size) override;
    float getInitialZoomForWinSize(engine::SizeF size) override;
    // The same for every window size.
    float getMaxZoomForWinSize(engine::SizeF size) override;
    // The margin, the maximum zooms for the window at init and the touch thresholds.
    BoardTuning tuning() const override;
    void updatePreferences() override;
    void initializeGui() override;
    // Shows the X marks again.
    void resetGuiData() override;
    // The cursor is an invisible marker that follows the finger only during a drag.
    void refreshCursorLocation(engine::PointF delta) override;
    bool handleBeginGesture(engine::PointF point) override;
    bool handleDragGesture(engine::PointF point) override;
    bool handlePressGesture(engine::PointF point) override;
    bool handleTapGesture(engine::PointF point) override;
    bool handleEndGesture(engine::PointF point) override;
    bool handleMultiBeginGesture(engine::PointF point) override;
    bool handleMultiEndGesture(engine::PointF point) override;
    // Every point counts: a touch near an island but off the grid still starts a drag.
    bool getIsPointOnBoard(engine::PointF point) override;
    // Recolours every node for the current appearance and keeps a group display.
    void onPuzzleReloading(engine::Object* sender) override;
    // The layer's observers and the board's own.
    void removeAllObservers() override;

    static void updateColors(bool darkMode);
    static const Palette& getPalette();
    ZTKelModelBoard* hasBoard() const;
    // Renders the island numbers for the scale, cached per scale and number.
    void buildHintsWithScale(float scale);
    // Ends the rotation animation at the final layout of the new window.
    void rotateAnimation();
    // The refreshes every model change goes through; indices out of range are ignored.
    void updateAll();
    void updateIsland(int index);
    void updateBridge(int index);

    // The island whose cell centre is nearest the point within the radius, searched ring by ring
    // outwards from the cell under it; -1 when none.
    int nearestCellIndexAt(engine::PointF point, float radius);
    // The island that the bridge leaving the island in the finger's direction reaches, when the
    // player may build there; -1 otherwise. A tolerance of 0 or more also asks the finger to be
    // that near the target.
    int connectingCellIndexAt(engine::PointF point, int island, engine::PointF fromPoint, float tolerance);
    // The live feedback of a drag; also the scheduled call while the finger is down.
    void updateDragDisplay();

    void highlightBridgesForIsland(int island);
    void unhighlightBridgesForIsland(int island);
    void highlightPathByIsland(int island);
    void unhighlightPathByIsland(int island);
    // Every group coloured, the largest in the group colour, and the bridges with too many lines.
    void highlightPathsAndErrors();
    void unhighlightPathsAndErrors();
    void showErrors();
    void resetErrors();
    // Shows the bridges holding more lines than their solution.
    void checkPuzzle();

    // The next logical step shown on the board (its islands, the bridge it settles as a band in
    // the hint colour, a wrong bridge in the error colour) and counted; its text, empty for none.
    std::string showHint();
    // Takes the hint's display back; nothing when none is shown.
    void clearHint();
    int getHintsUsed() const { return hintsUsed; }
    const std::optional<HintStep>& getShownHint() const { return shownHint; }
    // The host's colour resource of the hint display.
    static constexpr const char* kHintColorResource = "kelvo_hint_color";

    void onDataUpdated(engine::Object* sender);
    void onCellChanged(engine::Object* sender);
    void onActionUndo(engine::Object* sender);
    void onActionRedo(engine::Object* sender);
    void onActionRestart(engine::Object* sender);
    void onActionShowSolution(engine::Object* sender);
    void onActionCheckPuzzle(engine::Object* sender);
    void onSolvedAnimationEnded();

    // Read-only views for the application and for tests.
    int getDragStartIsland() const { return dragStartIsland; }
    int getDragTargetIsland() const { return dragTargetIsland; }
    int getDragCandidateIsland() const { return dragCandidateIsland; }
    int getTappedIsland() const { return tappedIsland; }
    int getPathIsland() const { return pathIsland; }
    bool getIsDragging() const { return isDragging; }
    bool getShowErrorsSetting() const { return showErrorsSetting; }
    const ZTGenModelIntSet* getErrorBridges() const { return errorBridges; }
    float getLabelScale() const { return labelScale; }
    // The node of the island or bridge; none out of range or before the first layout.
    engine::Sprite* getRingSprite(int island) const;
    engine::Sprite* getDiscSprite(int island) const;
    engine::Sprite* getLabelSprite(int island) const;
    ZTKelXNode* getXNode(int island) const;
    ZTKelBridgeNode* getBridgeNode(int bridge) const;
    // The font size of an island number in its texture square: 0.8 of the side, smaller where the
    // text would be wider than the square.
    static int getLabelFontSize(int number, float side);
    // The atlas of the numbers at the scale, once rendered, and where the number is in it (none
    // and -1 when not rendered).
    engine::TextureAtlas* getCachedLabelAtlas(float scale) const;
    int getLabelPicture(float scale, int number) const;

private:
    // (int)(32 x zoom factor): the zoom factor does not change during a run.
    static int cellSizeForZoomFactor();
    int islandsCount() const;
    int bridgesCount() const;
    bool isIsland(int index) const { return index >= 0 && index < islandsCount(); }
    void setDiscColor(int island, const engine::Rgb8& color);
    // The island's disc and its built bridges' bands in a group's colour, or back to normal.
    void showInGroup(int island, const engine::Rgb8& color);
    void showOutOfGroup(int island);
    // The X mark's line in the palette and appearance of the moment.
    static void styleXNode(ZTKelXNode* mark, bool dark);
    // The band's colour and visibility on every bridge of the island.
    void colorIslandBands(int island, const engine::Rgb8& color, bool onlyBuilt, bool show);
    // Band back along the whole bridge, hidden.
    void resetBand(int bridge);
    // The bridges that hold more lines than their solution, in index order.
    void collectErrorBridges();
    void removeAllHighlights();
    // A sprite of the texture at 1/scale with its anchor in the lower left, tinted; a sprite
    // without texture (drawing nothing) when the host rendered none.
    engine::Sprite* makeIslandSprite(engine::Texture2D* texture, float scale, const engine::Rgb8& color);
    // The picture of the number in its square at the scale; none when no font loads.
    engine::Image* renderLabel(int number, float scale);
    void unscheduleDragDisplay();
    void displayHint(const HintStep& step);
    // The hint colour of the appearance of the moment and the count kept for the puzzle.
    void loadHintState();
    static engine::Rgb8 hostHintColor();
    // The hints used, kept in the puzzle's data directory; the empty path without an open puzzle.
    static std::string hintsUsedPath();
    void saveHintsUsed() const;

    // The target of the board's own observers: the layer already observes the cell-changed and
    // cleared events, and the notification centre keeps one registration per target and name.
    engine::Object eventTarget;
    // The layer's model as the bridges model; the layer keeps it alive. None until init.
    ZTKelModelBoard* bridgesModel = nullptr;
    // Filled by initializeGui, one entry per island or bridge; empty before.
    std::vector<engine::RefPtr<engine::Sprite>> ringSprites;
    std::vector<engine::RefPtr<ZTKelBridgeNode>> bridgeNodes;
    std::vector<engine::RefPtr<engine::Sprite>> labelSprites;
    std::vector<engine::RefPtr<engine::Sprite>> discSprites;
    std::vector<engine::RefPtr<ZTKelXNode>> xNodes;
    // The nodes exist (also for a board without islands, whose arrays stay empty).
    bool isGuiBuilt = false;
    // Lower-left and upper-right corner of the frame, from the first layout on.
    std::optional<std::array<engine::PointF, 2>> frameCorners;
    int dragStartIsland = -1;
    int dragTargetIsland = -1;
    int dragCandidateIsland = -1;
    int tappedIsland = -1;
    // -2 while all groups are shown.
    int pathIsland = -1;
    bool isDragging = false;
    engine::PointF dragStartPoint;
    double dragStartTime = 0;
    bool showErrorsSetting = false;
    engine::RefPtr<ZTGenModelIntSet> errorBridges;
    // The scale the number sprites were built for; 0 = never built.
    float labelScale = 0;
    // The numbers of the board in one texture, so that they share one draw call.
    struct LabelAtlas {
        engine::RefPtr<engine::TextureAtlas> atlas;
        std::vector<int> numbers;  // ascending, of the atlas's pictures in order
    };
    // (int)(scale x 1000) -> the atlas at that scale.
    std::map<int, LabelAtlas> labelTextureCache;
    // Not positive until computed.
    int cellSize = 0;
    // Made with the first hint; none for a board the finder cannot take.
    std::unique_ptr<ZTKelModelHints> hints;
    bool hintsTried = false;
    std::optional<HintStep> shownHint;
    int hintsUsed = 0;
    engine::Rgb8 hintColor;
    // The last bridge changed, where the player's eyes are; -1 before the first change.
    int lastChangedBridge = -1;
};
