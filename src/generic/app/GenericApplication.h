// GenericApplication: the engine's application for every puzzle genre: sets up the scene manager
// at launch, builds the puzzle scene over the root scene, saves on the way to the background and
// restores colours and the clock on the way back. The genre supplies its board layer.
// On the engine's scene graph, the open puzzle, the host calls and the application utilities.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Application.h"
#include "engine/scene/LayerColor.h"

class ZTGenGuiBoard;

// A counted object as well, so that it can send the closing event like any other sender.
class GenericApplication : public engine::Application, public engine::Object {
public:
    // Tags (and z-orders) of the puzzle scene's children.
    static constexpr int kBackgroundTag = -1;
    static constexpr int kBoardTag = 0;
    static constexpr int kDarkOverlayTag = 1;

    GenericApplication() = default;

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    // The scene of the open puzzle; none before the first puzzle and while no puzzle is shown.
    virtual engine::Scene* getGuiBoardScene() const { return guiBoardScene; }
    virtual bool getIsForeground() const { return isForeground; }
    // The genre's board layer for the open puzzle; none in the generic application.
    virtual ZTGenGuiBoard* createGuiBoard() { return nullptr; }

    // Opens the puzzle from its data directory and shows it over the root scene. A puzzle id that
    // names no data directory, or a puzzle that does not load whole, leaves no puzzle open and the
    // root scene alone (logged): nothing is read, shown or later written for it.
    void loadPuzzle(const std::string& puzzleId, const std::string& volumeId, int puzzleIndex, int volumeSize);

    // The first child of the scene that is a board layer; none for no scene.
    static ZTGenGuiBoard* findGuiBoard(const engine::Node* scene);
    // The host's colour behind every board, opaque.
    static engine::LayerColor* createBackgroundLayer();

protected:
    engine::RefPtr<engine::Scene> guiBoardScene;
    bool isForeground = false;
    // Alpha of the black overlay shown in the host's dark appearance; negative for no overlay.
    int darkOverlayAlpha = 25;

private:
    engine::Scene* createGuiBoardScene();
};

// Makes the product's one application; defined by the product.
GenericApplication* createApplication();
