// Menu touch handling.
#include "engine/scene/Menu.h"

#include "engine/scene/Touch.h"

namespace engine {

// Follows one touch at a time, from the item it comes down on to the item it lifts from. A claimed
// touch is remembered with its item; moves shift the selection, possibly to no item, and the end
// activates what is selected then. Cancellation or leaving the scene drops both without
// activating.
Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    Menu* menu = create();
    if (menu)
        for (MenuItem* item : items)
            menu->addChild(item);
    return menu;
}

bool Menu::init()
{
    if (!Layer::init())
        return false;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

bool Menu::isShown() const
{
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const
{
    PointF location = touch->getLocation();
    MenuItem* found = nullptr;
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        // A smaller order of arrival means added earlier: of two overlapping items with orders 3
        // and 7, the first is found.
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(location) &&
            (!found || item->getOrderOfArrival() < found->getOrderOfArrival()))
            found = item;
    }
    return found;
}

bool Menu::touchBegan(Touch* touch)
{
    if (trackedTouch_ || !enabled_ || !isShown())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    trackedTouch_ = touch;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch)
{
    if (touch != trackedTouch_)
        return;
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_.get())
        return;
    if (selectedItem_)
        selectedItem_->unselected();
    selectedItem_ = item;
    if (item)
        item->selected();
}

void Menu::touchEnded(Touch* touch)
{
    if (touch != trackedTouch_)
        return;
    touchMoved(touch);  // the finger may lift elsewhere than its last move went
    // letGo clears the selection, so the item is held here. The menu is ready for a new touch
    // before the callback runs.
    RefPtr<MenuItem> item = selectedItem_;
    letGo();
    if (item)
        item->activate();
}

void Menu::touchCancelled(Touch* touch)
{
    if (touch == trackedTouch_)
        letGo();
}

void Menu::letGo()
{
    if (selectedItem_)
        selectedItem_->unselected();
    selectedItem_.reset();
    trackedTouch_ = nullptr;
}

void Menu::onExit()
{
    // The touch is forgotten first, so a cancellation sent by Layer::onExit finds nothing tracked.
    letGo();
    Layer::onExit();
}

}  // namespace engine
