// Menu items and sprite items.
#include "engine/scene/MenuItem.h"

namespace engine {

// Runs a callback when an item is activated, and lets sprite items show the image that fits their
// state. The sprite overrides of selected, unselected and setEnabled let the base class record the
// flag first, because updateImages reads the flags back.
bool MenuItem::init(Callback callback)
{
    callback_ = std::move(callback);
    setAnchorPoint(PointF{0.5f, 0.5f});
    return true;
}

void MenuItem::activate()
{
    if (enabled_ && callback_) {
        // The callback may remove the item from its menu; this reference holds it until the call
        // returns.
        RefPtr<MenuItem> keep(this);
        auto callback = callback_;  // the callback may replace itself
        callback(this);
    }
}

bool MenuItem::containsWorldPoint(const PointF& worldPoint) const
{
    // Testing in the item's own space means a rotated or scaled item is hit on its true shape, not
    // on its bounding box.
    return RectF{PointF{}, getContentSize()}.containsPoint(convertToNodeSpace(worldPoint));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    if (!normal || !MenuItem::init(std::move(callback)))
        return false;
    normal_ = normal;
    selected_ = selected;
    disabled_ = disabled;
    for (Node* image : {normal, selected, disabled})
        addImage(image);
    setContentSize(normal->getContentSize());
    updateImages();
    return true;
}

void MenuItemSprite::addImage(Node* image)
{
    if (!image)
        return;
    image->setAnchorPoint(PointF{0, 0});
    image->setPosition(0, 0);
    addChild(image);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

// Exactly one image shows: disabled, else selected, else normal, as far as they exist.
void MenuItemSprite::updateImages()
{
    Node* shown = normal_;
    // A disabled item without a disabled image falls back to the normal one, even while it is
    // selected.
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image)
            image->setVisible(image == shown);
}

}  // namespace engine
