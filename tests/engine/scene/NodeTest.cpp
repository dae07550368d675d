// Nodes: child order, tags, transforms and point conversion, bounding boxes, running-scene
// membership and clean-up on removal.
#include <cmath>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/render/MatrixStack.h"
#include "engine/scene/Node.h"

namespace {

using engine::Node;
using engine::PointF;
using engine::SizeF;

// Builds small trees of nodes and checks what a visit, a transform, a removal or a change of scene
// does to them. Probe nodes append to this one log as they are drawn, enter or exit, so a test
// compares the order of a whole walk with a list of names. The log outlives a test, so the fixture
// clears it before each one. Transform tests work on nodes outside any scene, while those on
// entering, exiting and timers run a scene and step the manager by hand. Nodes start with the
// autorelease pool's reference, which is why tests on lifetime drain the pool at chosen points.
std::vector<std::string> events;

// Records enter, exit and draw as "name+", "name-" and "name".
struct Probe : Node {
    static Probe* create(const std::string& name)
    {
        auto* probe = engine::createObject<Probe>();
        probe->name = name;
        return probe;
    }
    void onEnter() override
    {
        // The base call comes first and lets the children enter, so a child's "+" is logged before
        // its parent's.
        Node::onEnter();
        events.push_back(name + "+");
    }
    void onExit() override
    {
        // As on entering, the children leave inside the base call and are logged ahead of this
        // node.
        Node::onExit();
        events.push_back(name + "-");
    }
    void draw() override { events.push_back(name); }
    std::string name;
};

class NodeTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        events.clear();
    }
};

// Compares by coordinate with a small tolerance, since rotations and inverses in floating point
// seldom give exact values.
void expectNear(PointF actual, PointF expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
}

TEST_F(NodeTest, ChildrenOrderByZThenByAdding)
{
    Node* parent = Node::create();
    Probe* a = Probe::create("a");
    Probe* b = Probe::create("b");
    Probe* c = Probe::create("c");
    Probe* d = Probe::create("d");
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    // Orders by z first: b at -1, d at 0, then a and c at 1 in the order they were added.
    parent->visit();
    EXPECT_EQ(events, (std::vector<std::string>{"b", "d", "a", "c"}));

    events.clear();
    // The z-order is the one it has already, but the call still counts as adding it anew, so a now
    // follows c.
    parent->reorderChild(a, 1);  // to the back of its z-order
    parent->reorderChild(b, 2);
    // A hidden node is left out of the walk, so d is missing from the second list though it is
    // still a child.
    d->setVisible(false);
    parent->visit();
    EXPECT_EQ(events, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(NodeTest, ChildrenBelowZeroDrawBeneathTheirParent)
{
    Probe* parent = Probe::create("parent");
    parent->addChild(Probe::create("above"), 0);
    // A negative z-order puts a child before its parent's own draw; zero already counts as above.
    parent->addChild(Probe::create("below"), -3);
    parent->visit();
    EXPECT_EQ(events, (std::vector<std::string>{"below", "parent", "above"}));
}

// Removes the given nodes from their parents when it draws.
struct Remover : Probe {
    // Logs itself before removing anything, so its name is in the list even when it is one of its
    // own victims.
    void draw() override
    {
        Probe::draw();
        for (Node* victim : victims)
            victim->removeFromParent();
        victims.clear();
    }
    std::vector<Node*> victims;
};

TEST_F(NodeTest, DrawThatRemovesNodesLeavesTheWalkOnLiveOnes)
{
    // The removed nodes have no other owner: a walk that held none would step on freed ones
    // (the sanitizer build reports it), and one that did not skip them would draw them.
    Node* parent = Node::create();
    auto* remover = engine::createObject<Remover>();
    remover->name = "remover";
    Probe* child = Probe::create("child");
    Probe* sibling = Probe::create("sibling");
    Probe* next = Probe::create("next");
    remover->addChild(child, 1);
    parent->addChild(remover, 0);
    parent->addChild(sibling, 1);
    parent->addChild(next, 2);
    // Three positions in the walk: a child of the remover that is still to come, a later sibling,
    // and the node being drawn. Only "next" is left to visit, and only it remains a child.
    remover->victims = {child, sibling, remover};
    parent->visit();
    EXPECT_EQ(events, (std::vector<std::string>{"remover", "next"}));
    EXPECT_EQ(parent->getChildrenCount(), 1);
}

TEST_F(NodeTest, TagsParentsAndRefusedChildren)
{
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    parent->addChild(Node::create(), -5);  // untagged, first in order: found by no tag
    parent->addChild(first, 0, 7);
    parent->addChild(second, -1, 7);
    // Both children have tag 7, but second has z-order -1 and comes before first at 0, although it
    // was added later.
    EXPECT_EQ(parent->getChildByTag(7), second);  // the first in order
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    // The untagged child is the first in order, so a lookup that took -1 or 0 for its tag would
    // return it here.
    EXPECT_EQ(parent->getChildByTag(-1), nullptr);
    EXPECT_EQ(parent->getChildByTag(0), nullptr);
    EXPECT_EQ(first->getParent(), parent);

    // Four additions that must change nothing: a child that has a parent, a node under itself, a
    // null pointer, and an ancestor under its descendant, which would close a loop.
    other->addChild(first);  // already has a parent
    parent->addChild(parent);
    parent->addChild(nullptr);
    first->addChild(parent);  // its own ancestor
    EXPECT_EQ(first->getParent(), parent);
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(first->getChildrenCount(), 0);
    EXPECT_EQ(parent->getChildrenCount(), 3);

    // Removes a single match, the first in order. So second goes, and the same tag then finds
    // first.
    parent->removeChildByTag(7);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(parent->getChildByTag(7), first);
    first->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 1);
}

TEST_F(NodeTest, ChildIsKeptAliveByItsParentOnly)
{
    Node* parent = Node::create();
    // Without this reference the drain below would destroy the parent, and the child with it.
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    // Drops the references the pool has held since creation; what is left on the child is the
    // parent's one.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(child->retainCount(), 1u);
    child->retain();
    parent->release();  // the parent goes; the child stays with our reference, parentless
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->retainCount(), 1u);
    child->release();
}

// Leaves its parent as it leaves the running scene.
struct Leaver : Node {
    void onExit() override
    {
        // The base call first finishes the exit; then the node removes itself while its parent is
        // still in the middle of removing it.
        Node::onExit();
        removeFromParent();
    }
};

TEST_F(NodeTest, ChildThatLeavesItsParentWhileBeingRemoved)
{
    Node* parent = Node::create();
    runScene()->addChild(parent);
    Node* sibling = Node::create();
    parent->addChild(sibling);
    // The flag is passed to the outer removal only; the nested one made in onExit uses the
    // default.
    for (bool cleanup : {true, false}) {
        Node* leaver = engine::createObject<Leaver>();
        parent->addChild(leaver);
        parent->removeChild(leaver, cleanup);
        EXPECT_EQ(leaver->getParent(), nullptr);
        // Stops the test if the count is wrong, because front() on an empty list is undefined.
        ASSERT_EQ(parent->getChildrenCount(), 1);
        // The nested removal has already taken the leaver out, so the outer one must not erase
        // whatever moved into its place.
        EXPECT_EQ(parent->getChildren().front(), sibling);
        EXPECT_EQ(leaver->retainCount(), 1u);  // the autorelease pool's reference only
    }
}

// One row of the table: a node's settings and one point given both in the node's own coordinates
// and in its parent's, so that the transform and its inverse are checked on the same pair.
struct TransformCase {
    const char* name;
    PointF position;
    PointF anchor;
    SizeF size;
    float scaleX, scaleY, rotation;
    // When true, the position places the node's unscaled origin instead of its anchor, while scale
    // and rotation still work about the anchor.
    bool ignoreAnchor;
    PointF local;
    PointF inParent;
};

TEST_F(NodeTest, NodeToParentTransformTable)
{
    const TransformCase cases[] = {
        {"identity", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, false, {3, 4}, {3, 4}},
        {"position", {5, 6}, {0, 0}, {10, 10}, 1, 1, 0, false, {3, 4}, {8, 10}},
        {"anchor at the position", {5, 6}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, false, {5, 10}, {5, 6}},
        {"scale about the anchor", {0, 0}, {0.5f, 0.5f}, {10, 10}, 2, 3, 0, false, {10, 10}, {10, 15}},
        {"rotation is clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {1, 0}, {0, -1}},
        {"rotation about the anchor", {5, 5}, {0.5f, 0.5f}, {10, 10}, 1, 1, 90, false, {10, 5}, {5, 0}},
        {"origin at the position", {5, 6}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, true, {0, 0}, {5, 6}},
        {"scaled around the anchor, origin positioned", {0, 0}, {0.5f, 0.5f}, {10, 10}, 2, 2, 0, true, {0, 0},
         {-5, -5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        // Offset from the anchor, scale, rotate, then move. Scale about the anchor: (10, 10) less
        // (5, 5) is (5, 5), times 2 and 3 is (10, 15). Rotation about the anchor: (10, 5) less (5,
        // 5) is (5, 0), a clockwise quarter turn makes it (0, -5), and the position (5, 5) gives
        // (5, 0). With the origin positioned, (0, 0) becomes (-5, -5), doubled (-10, -10), and the
        // anchor's (5, 5) is added back: (-5, -5).
        expectNear(engine::applyTransform(node->nodeToParentTransform(), c.local), c.inParent);
        // The way back needs a transform that can be inverted, so a row added to the table must
        // not have a zero scale.
        expectNear(engine::applyTransform(node->parentToNodeTransform(), c.inParent), c.local);
    }
}

// The transform is kept between changes: each value it is made of, changed alone after it was
// made, gives the transform of a node that had that value from the start.
TEST_F(NodeTest, NodeToParentTransformFollowsEachChange)
{
    struct Change {
        const char* name;
        void (*apply)(Node*);
    };
    const Change changes[] = {
        {"position", [](Node* n) { n->setPosition(7, -2); }},
        {"anchor", [](Node* n) { n->setAnchorPoint(PointF{0.25f, 1}); }},
        {"content size", [](Node* n) { n->setContentSize(SizeF{30, 8}); }},
        {"scale", [](Node* n) { n->setScale(1.5f); }},
        {"horizontal scale", [](Node* n) { n->setScaleX(-1); }},
        {"vertical scale", [](Node* n) { n->setScaleY(0.5f); }},
        {"rotation", [](Node* n) { n->setRotation(30); }},
        {"origin at the position", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
    };
    // The starting values are chosen so that each change shows: with an empty content size, for
    // instance, a new anchor would leave the transform as it was.
    auto placed = [] {
        Node* node = Node::create();
        node->setPosition(5, 6);
        node->setAnchorPoint(PointF{0.5f, 0.5f});
        node->setContentSize(SizeF{10, 20});
        node->setRotation(10);
        return node;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Node* node = placed();
        // Reading the transform here makes the node compute and keep it; otherwise the change
        // would be applied before there was anything to go stale.
        const engine::Transform before = node->nodeToParentTransform();
        change.apply(node);
        Node* fresh = placed();
        change.apply(fresh);
        // Guards the next check: if a change had no effect on the transform, a stale one would
        // pass unnoticed.
        EXPECT_NE(node->nodeToParentTransform(), before);
        // Exact equality is fair here, as both nodes compute from the same values.
        EXPECT_EQ(node->nodeToParentTransform(), fresh->nodeToParentTransform());
    }
}

TEST_F(NodeTest, WorldTransformsChainThroughAncestors)
{
    Node* root = Node::create();
    Node* layer = Node::create();
    Node* leaf = Node::create();
    root->setPosition(100, 50);
    layer->setScale(2);
    layer->setPosition(10, 0);
    leaf->setPosition(3, 4);
    root->addChild(layer);
    layer->addChild(leaf);

    // From the leaf outwards: (1, 1) plus (3, 4) is (4, 5), doubled and moved by 10 is (18, 10),
    // and the root's position makes it (118, 60).
    expectNear(leaf->convertToWorldSpace(PointF{1, 1}), PointF{100 + 10 + 2 * 4, 50 + 2 * 5});
    expectNear(leaf->convertToNodeSpace(PointF{118, 60}), PointF{1, 1});
    EXPECT_NEAR(leaf->nodeToWorldTransform()[0][0], 2, 1e-6);  // the horizontal scale on screen
    // The leaf's own origin on screen: (3, 4) doubled is (6, 8), plus (10, 0) and (100, 50).
    expectNear(engine::applyTransform(leaf->worldToNodeTransform(), PointF{116, 58}), PointF{0, 0});
}

// Keeps the model-view matrix it is drawn under.
struct MatrixProbe : Node {
    void draw() override { seen = engine::MatrixStack::shared().top(engine::MatrixMode::ModelView); }
    engine::Transform seen{0};
};

TEST_F(NodeTest, DrawRunsUnderTheWorldTransformWithVertexZ)
{
    engine::MatrixStack& matrices = engine::MatrixStack::shared();
    // The stack is shared by the whole process, so the visit must start from a known matrix.
    matrices.reset();
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    parent->setRotation(30);
    parent->setVertexZ(2);
    auto* probe = engine::createObject<MatrixProbe>();
    probe->setScale(3);
    probe->setPosition(5, 0);
    probe->setVertexZ(3);
    parent->addChild(probe);
    parent->visit();

    engine::Transform expected = probe->nodeToWorldTransform();
    // The world transform leaves vertex z out, so the expected depth, 2 from the parent plus 3
    // from the probe, is put into the translation column by hand.
    expected[3][2] = 5;  // the depths add up
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(probe->seen[column][row], expected[column][row], 1e-4) << column << "," << row;
    // Each matrix pushed during the visit has been popped again, which leaves the base entry only.
    EXPECT_EQ(matrices.depth(engine::MatrixMode::ModelView), 1u);
}

TEST_F(NodeTest, BoundingBoxCoversTheTransformedContent)
{
    Node* node = Node::create();
    node->setContentSize(SizeF{10, 20});
    node->setAnchorPoint(PointF{0.5f, 0});
    node->setPosition(100, 100);
    node->setScale(2);
    // Scaled to 20 by 40 with the anchor at the middle of the lower edge, the content spans x 90
    // to 110 and y 100 to 140.
    engine::RectF box = node->boundingBox();
    expectNear(box.origin, PointF{90, 100});
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 40, 1e-4);

    node->setRotation(90);  // 20 wide and 40 high turn into 40 wide and 20 high about (100, 100)
    box = node->boundingBox();
    // The clockwise turn lays the height out to the right of the anchor: x 100 to 140, y 90 to
    // 110.
    expectNear(box.origin, PointF{100, 90});
    EXPECT_NEAR(box.size.width, 40, 1e-4);
    EXPECT_NEAR(box.size.height, 20, 1e-4);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene)
{
    Probe* parent = Probe::create("p");
    parent->addChild(Probe::create("c"));
    // Being added to a parent that is not running itself brings no enter.
    EXPECT_TRUE(events.empty());

    engine::Scene* scene = runScene();
    scene->addChild(parent);
    EXPECT_EQ(events, (std::vector<std::string>{"c+", "p+"}));
    EXPECT_TRUE(parent->isRunning());

    events.clear();
    // The parent is running already, so the new child enters during addChild and nobody else
    // enters again.
    parent->addChild(Probe::create("late"));
    EXPECT_EQ(events, (std::vector<std::string>{"late+"}));

    events.clear();
    runScene();  // pushed over the first: the first leaves the running scene
    EXPECT_FALSE(parent->isRunning());
    // All three leave with their scene: the parent, its first child and the late one.
    EXPECT_EQ(events.size(), 3u);
    manager.popScene();
    EXPECT_TRUE(parent->isRunning());

    events.clear();
    // The children exit in child order, and their parent comes last.
    parent->removeFromParent();
    EXPECT_EQ(events, (std::vector<std::string>{"c-", "late-", "p-"}));
}

TEST_F(NodeTest, ScheduledCallsRunOnlyInTheRunningScene)
{
    Node* node = Node::create();
    int runs = 0;
    node->schedule("tick", [&](float) { ++runs; });
    // The timer exists but is paused, because the node has not entered a running scene yet.
    manager.advance(0.1f);
    EXPECT_EQ(runs, 0);

    engine::Scene* scene = runScene();
    scene->addChild(node);
    manager.advance(0.1f);
    EXPECT_EQ(runs, 1);

    // Our own reference keeps the node while it has no parent; it is given back once the scene has
    // taken it again.
    node->retain();
    node->removeFromParent(false);  // no clean-up: paused, still scheduled
    manager.advance(0.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(node->isScheduled("tick"));
    scene->addChild(node);
    node->release();
    manager.advance(0.1f);
    // One more run for the one step since the node came back: the step it missed is not made up
    // for.
    EXPECT_EQ(runs, 2);

    node->removeFromParent();  // clean-up unschedules
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(NodeTest, DestroyedNodeLeavesNoTimerBehind)
{
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule("tick", [&](float) { ++runs; });
    // Without clean-up the timer stays with the node, so it has to go when the node is destroyed.
    scene->removeChild(node, false);
    engine::AutoreleasePool::shared().drain();  // the node is gone now
    Node* other = Node::create();  // may reuse the address: must not inherit the timer or pause state
    scene->addChild(other);
    manager.advance(0.1f);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(other->isScheduled("tick"));
}

TEST_F(NodeTest, ColourCarriesOpacityAsAlpha)
{
    engine::ColorNode* node = engine::ColorNode::create();
    node->setColor(engine::Rgb8{255, 0, 51});
    node->setOpacity(102);
    // Each 8-bit value is divided by 255: 51 becomes 0.2, and opacity 102 becomes an alpha of 0.4.
    EXPECT_EQ(node->getDisplayColor(), (engine::RgbaF{1, 0, 0.2f, 0.4f}));
}

}  // namespace
