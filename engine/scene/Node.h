// Scene-graph nodes: a tree of counted nodes with z-ordered children, tags, a 2D transform,
// visibility, and membership of the running scene, which gates their scheduled calls and actions.
// Depends on the scene manager's scheduler and action manager, and on the render layer for visit.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/DisplayRevision.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;
class Touch;

// A 2D affine transform held in a 4x4 matrix: [0][0] is the horizontal scale part ("a"),
// [3][0] and [3][1] the translation; z stays untouched.
using Transform = glm::mat4;

PointF applyTransform(const Transform& transform, PointF point);
// The smallest axis-aligned rectangle holding the transformed rectangle.
RectF applyTransform(const Transform& transform, const RectF& rect);

class Node : public Object {
public:
    // The tag of an untagged node: no number a caller tags with (-1 included) finds it.
    static constexpr int kInvalidTag = std::numeric_limits<int>::min();
    static constexpr unsigned kRepeatForever = Scheduler::kRepeatForever;

    static Node* create() { return createObject<Node>(); }
    Node() = default;
    ~Node() override;
    virtual bool init() { return true; }

    // Children, drawn and listed in ascending z-order, equal z-orders in order of adding.
    // A node that already has a parent, none, and the node itself or an ancestor are refused.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // Cleanup stops the child's (and its subtree's) actions and scheduled calls.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Moves the child behind every sibling of the new z-order that it was not already behind.
    void reorderChild(Node* child, int zOrder);
    // The first child with the tag, or none.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    int getChildrenCount() const { return static_cast<int>(children_.size()); }
    Node* getParent() const { return parent_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }
    // Grows with every adding of a child anywhere: of two siblings, the one added first has the
    // smaller number, whatever their z-orders.
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // The point of the parent's space that the anchor point sits at (or the origin, for nodes
    // that ignore the anchor point for their position).
    const PointF& getPosition() const { return position_; }
    virtual void setPosition(const PointF& position) { assignPlacement(position_, position); }
    void setPosition(float x, float y) { setPosition(PointF{x, y}); }
    // Fractions of the content size: (0, 0) lower left, (1, 1) upper right.
    const PointF& getAnchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(const PointF& anchor) { assignPlacement(anchorPoint_, anchor); }
    PointF getAnchorPointInPoints() const;
    const SizeF& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const SizeF& size) { assignPlacement(contentSize_, size); }
    // Layers and scenes place their origin, not their anchor point, at their position; the
    // anchor point still is the centre of their scaling and rotation.
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    void setIgnoreAnchorPointForPosition(bool ignore) { assignPlacement(ignoreAnchorPointForPosition_, ignore); }

    // The scale; with different horizontal and vertical scales, the horizontal one.
    float getScale() const { return scaleX_; }
    void setScale(float scale)
    {
        assignPlacement(scaleX_, scale);
        assignPlacement(scaleY_, scale);
    }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScaleX(float scale) { assignPlacement(scaleX_, scale); }
    void setScaleY(float scale) { assignPlacement(scaleY_, scale); }
    // Degrees, clockwise on screen.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { assignPlacement(rotation_, degrees); }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { DisplayRevision::assign(visible_, visible); }
    // Depth written into the model-view matrix while the node draws.
    float getVertexZ() const { return vertexZ_; }
    void setVertexZ(float z) { DisplayRevision::assign(vertexZ_, z); }

    Transform nodeToParentTransform() const;
    Transform parentToNodeTransform() const;
    Transform nodeToWorldTransform() const;
    Transform worldToNodeTransform() const;
    PointF convertToNodeSpace(const PointF& worldPoint) const;
    PointF convertToWorldSpace(const PointF& nodePoint) const;
    // The touch's window location in the node's space.
    PointF convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    RectF boundingBox() const;

    // In the running scene: between onEnter and onExit.
    bool isRunning() const { return running_; }
    // Called when the node (or an ancestor) joins the running scene; resumes its scheduled
    // calls and actions. Overrides call the base.
    virtual void onEnter();
    // Called when it leaves; pauses them. Overrides call the base.
    virtual void onExit();
    // Stops actions and scheduled calls of the node and its subtree.
    virtual void cleanup();

    // Draws the node itself in its own space; the model-view matrix holds its transform.
    virtual void draw() {}
    // Draws the subtree under the node's transform on the model-view stack: children below
    // z-order 0, the node, the others; skipped when invisible. A child removed during the walk
    // (by a draw) is not drawn, and stays alive until the walk is past it.
    virtual void visit();

    // Actions run only while the node is in the running scene. The node keeps no reference:
    // the action manager holds the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    // Stops the first action with the tag.
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // Calls the callback every interval seconds (0: every frame), after a first delay, once
    // more for each repeat, while the node is in the running scene. Scheduling a key again
    // changes interval, repeats and delay and keeps the time already counted.
    void schedule(const std::string& key, std::function<void(float)> callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

protected:
    // Runs f on every child, keeping each alive while it runs; children may change meanwhile.
    void forEachChild(const std::function<void(Node*)>& f);

private:
    // Stores one of the values the node-to-parent transform is made of; it is then made again.
    template <class T>
    void assignPlacement(T& field, const T& value)
    {
        if (field == value)
            return;
        DisplayRevision::assign(field, value);
        toParentKnown_ = false;
    }
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    PointF position_;
    PointF anchorPoint_;
    SizeF contentSize_;
    bool ignoreAnchorPointForPosition_ = false;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    float vertexZ_ = 0;
    bool running_ = false;
    mutable Transform toParent_{1.0f};  // the last node-to-parent transform made, while known
    mutable bool toParentKnown_ = false;
};

// Colour and opacity of the nodes that have them (sprites, labels, colour layers, cursors).
class Colorable {
public:
    virtual ~Colorable() = default;
    const Rgb8& getColor() const { return color_; }
    virtual void setColor(const Rgb8& color) { DisplayRevision::assign(color_, color); }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { DisplayRevision::assign(opacity_, opacity); }
    // The colour with the opacity as alpha, each 0..1.
    RgbaF getDisplayColor() const;

private:
    Rgb8 color_{255, 255, 255};
    uint8_t opacity_ = 255;
};

// A node with colour and opacity.
class ColorNode : public Node, public Colorable {
public:
    static ColorNode* create() { return createObject<ColorNode>(); }
};

}  // namespace engine
