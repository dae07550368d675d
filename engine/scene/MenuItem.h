// Menu items: nodes a menu activates when a finger lifts on them. A plain item is an area of
// its content size; a sprite item shows a normal, a selected (finger down) and a disabled image.
// The callback receives the item; a target-method callback does not keep its target alive.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Object* sender)>;

    template <class T>
    static Callback callback(T* target, void (T::*method)(Object*))
    {
        return [target, method](Object* sender) { (target->*method)(sender); };
    }
    template <class T>
    static Callback callback(T* target, void (T::*method)())
    {
        return [target, method](Object*) { (target->*method)(); };
    }

    static MenuItem* create(Callback callback = {}) { return createObject<MenuItem>(std::move(callback)); }
    // Anchor point (0.5, 0.5), enabled.
    using Node::init;  // the base forms stay callable beside these
    bool init(Callback callback);
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // Calls the callback, if the item is enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Whether the window point lies on the item's content area, edges included.
    bool containsWorldPoint(const PointF& worldPoint) const;

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

class MenuItemSprite : public MenuItem {
public:
    // The selected and the disabled image may be none: the normal one stands in.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = {})
    {
        return createObject<MenuItemSprite>(normal, selected, disabled, std::move(callback));
    }
    // The images become children at the origin with anchor point (0, 0); the item takes the
    // normal image's content size. Fails without a normal image.
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void addImage(Node* image);
    void updateImages();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
