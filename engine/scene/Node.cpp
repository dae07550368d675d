// Nodes: the child list, transforms, running-scene membership, actions and scheduled calls.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MatrixStack.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"

namespace engine {

// Maintains a tree in which parents retain their children and keep them sorted by z-order.
// Entering or leaving the running scene passes down the tree and resumes or pauses the actions and
// scheduled calls that the shared managers keep for each node; cleanup removes them. Coordinates
// convert through a cached local matrix multiplied up the parent chain, and drawing puts that
// matrix on the matrix stack. Handlers may change the tree, so forEachChild and visit walk
// retained copies of the child list.
PointF applyTransform(const Transform& transform, PointF point)
{
    glm::vec4 result = transform * glm::vec4(point.x, point.y, 0, 1);
    return PointF{result.x, result.y};
}

RectF applyTransform(const Transform& transform, const RectF& rect)
{
    // Under rotation any corner may become an extreme, so all four are transformed: a 4 by 2
    // rectangle given a quarter turn yields a box 2 wide and 4 high.
    PointF corners[] = {applyTransform(transform, PointF{rect.minX(), rect.minY()}),
                        applyTransform(transform, PointF{rect.maxX(), rect.minY()}),
                        applyTransform(transform, PointF{rect.minX(), rect.maxY()}),
                        applyTransform(transform, PointF{rect.maxX(), rect.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const PointF& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return RectF{PointF{minX, minY}, SizeF{maxX - minX, maxY - minY}};
}

Node::~Node()
{
    SceneManager& manager = SceneManager::shared();
    // The action manager knows this node by a plain pointer, so its records must go before the
    // memory does.
    manager.getActionManager().removeAllActionsFromTarget(this);
    manager.getScheduler().unscheduleAll(this);
    for (Node* child : children_) {
        // A child retained elsewhere outlives its parent, so its link back is cleared before the
        // release.
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child)
{
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    // A child that still has a parent is refused; to move it, remove it from the old one first.
    if (!child || child->parent_)
        return;
    for (const Node* node = this; node; node = node->parent_)
        if (node == child)
            return;  // a node of its own subtree would draw itself for ever
    static uint64_t arrivals = 0;
    child->retain();
    // The counter is shared by all nodes. Removing and adding a child again gives it a later
    // number, while reorderChild leaves the number alone.
    child->orderOfArrival_ = ++arrivals;
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // Entering comes last, so the child's handler finds it fully linked to its parent.
    if (running_)
        child->onEnter();
}

void Node::insertChild(Node* child, int zOrder)
{
    DisplayRevision::bump();
    child->zOrder_ = zOrder;
    // The child goes behind those of equal z-order: a 0 put into -1, 0, 0, 5 lands just before the
    // 5. visit relies on this sorting.
    auto after = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                  [](int z, const Node* node) { return z < node->zOrder_; });
    children_.insert(after, child);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (child && child->parent_ == this)
        detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Holds the child through its handlers and past the release of the parent's reference.
    RefPtr<Node> keep(child);
    if (child->running_)
        child->onExit();
    if (cleanup)
        child->cleanup();
    if (child->parent_ != this)
        return;  // its onExit or cleanup took it away already
    // The position is looked up only now, because the handlers above may have changed the list.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    child->release();
    DisplayRevision::bump();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    // Each turn reads the list afresh, so handlers may remove further children, and those they add
    // are removed too.
    while (!children_.empty())
        detachChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup)
{
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->parent_ != this)
        return;
    // The child stays attached throughout, so no enter or exit handler runs. Even with an
    // unchanged z-order it moves behind its equals.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    insertChild(child, zOrder);
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : children_)
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

void Node::forEachChild(const std::function<void(Node*)>& f)
{
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children)
        f(child.get());
}

PointF Node::getAnchorPointInPoints() const
{
    return PointF{anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

Transform Node::nodeToParentTransform() const
{
    // The cached matrix is returned as long as this flag is set, so a change of position, size,
    // anchor, rotation or scale must clear it.
    if (toParentKnown_)
        return toParent_;
    PointF anchor = getAnchorPointInPoints();
    PointF origin = position_;
    // Take an unscaled, unrotated 100 by 40 node at (10, 20) with anchor point (0.5, 0.5). Its
    // anchor lies at (50, 20), so its own origin lands at (-40, 0). With the anchor ignored for
    // positioning, the translation becomes (60, 40) and the origin lands at (10, 20).
    if (ignoreAnchorPointForPosition_) {
        origin.x += anchor.x;
        origin.y += anchor.y;
    }
    Transform transform = glm::translate(Transform(1), glm::vec3(origin.x, origin.y, 0));
    // glm turns counter-clockwise for positive angles when y points up; the minus sign makes a
    // positive rotation_ clockwise.
    if (rotation_ != 0)
        transform = glm::rotate(transform, glm::radians(-rotation_), glm::vec3(0, 0, 1));
    transform = glm::scale(transform, glm::vec3(scaleX_, scaleY_, 1));
    toParent_ = glm::translate(transform, glm::vec3(-anchor.x, -anchor.y, 0));
    toParentKnown_ = true;
    return toParent_;
}

Transform Node::parentToNodeTransform() const
{
    return glm::inverse(nodeToParentTransform());
}

Transform Node::nodeToWorldTransform() const
{
    Transform transform = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* node = parent_; node; node = node->parent_)
        transform = node->nodeToParentTransform() * transform;
    return transform;
}

Transform Node::worldToNodeTransform() const
{
    return glm::inverse(nodeToWorldTransform());
}

PointF Node::convertToNodeSpace(const PointF& worldPoint) const
{
    return applyTransform(worldToNodeTransform(), worldPoint);
}

PointF Node::convertToWorldSpace(const PointF& nodePoint) const
{
    return applyTransform(nodeToWorldTransform(), nodePoint);
}

PointF Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

RectF Node::boundingBox() const
{
    return applyTransform(nodeToParentTransform(), RectF{PointF{}, contentSize_});
}

void Node::onEnter()
{
    running_ = true;
    SceneManager& manager = SceneManager::shared();
    manager.getScheduler().resumeTarget(this);
    manager.getActionManager().resumeTarget(this);
    forEachChild([](Node* child) {
        // running_ is already true, so a child that a sibling's handler removed and added again
        // has entered through addChild; the check prevents a second entry.
        if (!child->running_)
            child->onEnter();
    });
}

void Node::onExit()
{
    SceneManager& manager = SceneManager::shared();
    manager.getScheduler().pauseTarget(this);
    manager.getActionManager().pauseTarget(this);
    // Cleared before the walk, so a child added to this node by a handler meanwhile does not
    // enter.
    running_ = false;
    forEachChild([](Node* child) {
        if (child->running_)
            child->onExit();
    });
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAll();
    forEachChild([](Node* child) { child->cleanup(); });
}

void Node::visit()
{
    if (!visible_)
        return;
    MatrixStack& matrices = MatrixStack::shared();
    matrices.push(MatrixMode::ModelView);
    Transform transform = nodeToParentTransform();
    // This changes a copy of the cached matrix: vertexZ_ affects drawing but not the coordinate
    // conversions.
    transform[3][2] = vertexZ_;
    matrices.multiply(MatrixMode::ModelView, transform);
    // A draw may remove siblings (or this node's own children): the walk holds on to the
    // children it started with and skips those that have left meanwhile. Their list is one of
    // a list per depth, kept from frame to frame, so that a walk allocates nothing.
    static std::deque<std::vector<RefPtr<Node>>> walked;
    static size_t depth = 0;
    // Each level of the recursion uses its own list. Appending to a deque leaves references to its
    // elements valid, so the lists in use further up stay put when a deeper level adds one.
    if (depth == walked.size())
        walked.emplace_back();
    std::vector<RefPtr<Node>>& children = walked[depth++];
    children.assign(children_.begin(), children_.end());
    auto visitChild = [this](Node* child) {
        if (child->parent_ == this)
            child->visit();
    };
    size_t i = 0;
    // Sorting puts negative z-orders first: of children at -2, -1, 0 and 3, two are drawn before
    // this node and two after it.
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i)
        visitChild(children[i].get());
    draw();
    for (; i < children.size(); ++i)
        visitChild(children[i].get());
    // Clearing gives back the references at once, while the vector keeps its capacity for the next
    // walk.
    children.clear();
    --depth;
    matrices.pop(MatrixMode::ModelView);
}

Action* Node::runAction(Action* action)
{
    // Outside the running scene the action is added paused, and onEnter resumes it. The caller
    // gets the action back even if the manager refused it.
    SceneManager::shared().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions()
{
    SceneManager::shared().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // An action running on another node is left alone.
    if (action && action->getTarget() == this)
        SceneManager::shared().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    SceneManager::shared().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return SceneManager::shared().getActionManager().getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const
{
    return SceneManager::shared().getActionManager().numberOfRunningActionsInTarget(this);
}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay)
{
    SceneManager::shared().getScheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay)
{
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key)
{
    SceneManager::shared().getScheduler().unschedule(this, key);
}

void Node::unscheduleAll()
{
    SceneManager::shared().getScheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return SceneManager::shared().getScheduler().isScheduled(this, key);
}

RgbaF Colorable::getDisplayColor() const
{
    RgbaF color = toRgbaF(color_);
    // Replaces the alpha with the opacity scaled to the range 0 to 1: 255 gives 1 and 51 gives
    // 0.2.
    color.a = opacity_ / 255.0f;
    return color;
}

}  // namespace engine
