// Menus: layers that hold menu items and take touches ahead of ordinary layers. A touch that
// comes down on an item is claimed and selects that item; the selection follows the finger
// across items, and lifting the finger on an item activates it.
#pragma once

#include <initializer_list>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class Menu : public Layer {
public:
    static constexpr int kTouchPriority = -128;

    static Menu* create() { return createObject<Menu>(); }
    static Menu* create(std::initializer_list<MenuItem*> items);
    // A window-sized layer with touches enabled at the menu priority.
    bool init() override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Claims a touch that comes down on an enabled, visible item while the menu, all its
    // ancestors and the item are visible. Of overlapping items the one added first wins,
    // whatever their z-orders: a button added before a full-window item keeps its touches.
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

private:
    MenuItem* itemForTouch(const Touch* touch) const;
    void letGo();  // lets go of the tracked touch and its item
    bool isShown() const;

    bool enabled_ = true;
    const Touch* trackedTouch_ = nullptr;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace engine
