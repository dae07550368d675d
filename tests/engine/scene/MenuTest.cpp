// Menus: which item a finger selects, activation on release, disabled and hidden items, and
// sprite items' images.
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/Menu.h"

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::Node;
using engine::PointF;
using engine::SizeF;
using engine::TouchPhase;

// Feeds touches through the shared scene manager to one menu in a running scene and compares the
// calls that result. The fixture adds items with known rectangles and turns window points into
// host pixels, so a test states everything in window coordinates. Callbacks append names to a
// vector, which shows both how many activations came and in which order. The target struct does
// the same for callbacks bound to an object's methods. The sprite item test sends no touches: it
// calls the item's state methods directly and reads which image is visible.
struct Target : engine::Object {
    void onPlain() { calls.push_back("plain"); }
    void onSender(engine::Object* sender) { calls.push_back(sender ? "sender" : "none"); }
    std::vector<std::string> calls;
};

class MenuTest : public SceneFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it ends leftover scenes and sets the 480 x 320 window, so
        // runScene() starts from an empty stack.
        SceneFixture::SetUp();
        scene = runScene();
        menu = Menu::create();
        scene->addChild(menu);
    }
    // An item of 100 x 50 centred on (x, y) of the window.
    MenuItem* addItem(float x, float y, MenuItem::Callback callback)
    {
        MenuItem* item = MenuItem::create(std::move(callback));
        item->setContentSize(SizeF{100, 50});
        item->setPosition(x, y);
        menu->addChild(item);
        return item;
    }
    // Window point to host pixel: the window is 480 x 320 at one pixel per point.
    void touch(TouchPhase phase, PointF window)
    {
        int id = 1;
        // Host pixels count y downwards from the top, window points upwards from the bottom:
        // window point (60, 80) is sent as (60, 240).
        float x = window.x, y = 320 - window.y;
        manager.handleTouches(phase, 1, &id, &x, &y);
    }
    void tap(PointF window)
    {
        touch(TouchPhase::Began, window);
        touch(TouchPhase::Ended, window);
    }
    engine::Scene* scene = nullptr;
    Menu* menu = nullptr;
    // A member rather than a local of the test, so it is still there when TearDown ends the scenes
    // whose items call it.
    Target target;
};

TEST_F(MenuTest, ReleaseOnAnItemActivatesIt)
{
    std::vector<std::string> calls;
    // The name depends on the sender, so a null sender would show up as "?" in the final
    // comparison.
    MenuItem* a = addItem(100, 100, [&](engine::Object* sender) { calls.push_back(sender ? "a" : "?"); });
    addItem(300, 100, [&](engine::Object*) { calls.push_back("b"); });

    // Item a covers x 50 to 150 and y 75 to 125, so this point is inside it but well off the
    // centre.
    touch(TouchPhase::Began, PointF{60, 80});
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(calls.empty());
    touch(TouchPhase::Ended, PointF{60, 80});
    EXPECT_FALSE(a->isSelected());
    // Item b ends at x 350 and y 125, which leaves this point one unit inside both edges.
    tap(PointF{349, 124});  // the far corner of b
    tap(PointF{200, 100});  // between the items: not claimed
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndReleaseElsewhereDoesNothing)
{
    std::vector<std::string> calls;
    MenuItem* a = addItem(100, 100, [&](engine::Object*) { calls.push_back("a"); });
    MenuItem* b = addItem(300, 100, [&](engine::Object*) { calls.push_back("b"); });
    touch(TouchPhase::Began, PointF{100, 100});
    touch(TouchPhase::Moved, PointF{300, 100});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // Over neither item: b must lose its selection though no other item takes it.
    touch(TouchPhase::Moved, PointF{200, 200});
    EXPECT_FALSE(b->isSelected());
    touch(TouchPhase::Ended, PointF{200, 200});
    touch(TouchPhase::Began, PointF{100, 100});
    // The finger is still on a, so only the phase tells this from a release: the selection goes
    // and no call is made.
    touch(TouchPhase::Cancelled, PointF{100, 100});
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(a->isSelected());
}

TEST_F(MenuTest, ReleaseActivatesTheItemWhereTheFingerLifts)
{
    struct Case {
        // Where the finger goes down and where it lifts; calls holds the names expected from that
        // one touch.
        PointF down, up;
        std::vector<std::string> calls;
    } cases[] = {
        {{100, 100}, {120, 110}, {"a"}},
        {{100, 100}, {300, 100}, {"b"}},  // no move in between
        {{100, 100}, {200, 200}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        // The menu outlives each case, and the items of the last one hold a reference to that
        // case's own calls vector, so they must go before the next touch.
        menu->removeAllChildren();
        MenuItem* a = addItem(100, 100, [&](engine::Object*) { calls.push_back("a"); });
        MenuItem* b = addItem(300, 100, [&](engine::Object*) { calls.push_back("b"); });
        touch(TouchPhase::Began, c.down);
        touch(TouchPhase::Ended, c.up);
        EXPECT_EQ(calls, c.calls) << c.up.x << ", " << c.up.y;
        EXPECT_FALSE(a->isSelected() || b->isSelected());
    }
}

TEST_F(MenuTest, FirstItemAddedWinsWhereItemsOverlapWhateverTheirZOrders)
{
    // z-orders of the small button (added first) and of the full-window item (added second).
    const int zOrders[][2] = {{0, 0}, {5, 0}, {0, -5}, {-5, 5}};
    for (const auto& z : zOrders) {
        SCOPED_TRACE(std::to_string(z[0]) + " " + std::to_string(z[1]));
        std::vector<std::string> calls;
        // Without this the items of the previous case, added earlier, would win the touch and
        // write to a vector that no longer exists.
        menu->removeAllChildren();
        MenuItem* button = addItem(100, 100, [&](engine::Object*) { calls.push_back("button"); });
        MenuItem* whole = addItem(240, 160, [&](engine::Object*) { calls.push_back("window"); });
        // Position (240, 160) is the window's centre, so at this size the item covers the whole
        // window, the button included.
        whole->setContentSize(SizeF{480, 320});
        // The z-orders are set after adding, which separates the two orders: with -5 and 5 the
        // button comes before the other item in child order and is drawn beneath it, yet it still
        // takes the touch.
        menu->reorderChild(button, z[0]);
        menu->reorderChild(whole, z[1]);
        tap(PointF{100, 100});
        // Outside the button's 50 to 150 by 75 to 125, so the large item has to answer; it is
        // passed over only where both lie under the finger.
        tap(PointF{400, 300});
        EXPECT_EQ(calls, (std::vector<std::string>{"button", "window"}));
    }
}

TEST_F(MenuTest, DisabledHiddenOrOffItemsAreNotTouched)
{
    struct Case {
        const char* name;
        // Gets the case's new item; the cases that switch off the menu or the scene ignore it.
        std::function<void(MenuItem*)> change;
    };
    const Case cases[] = {
        {"item disabled", [](MenuItem* item) { item->setEnabled(false); }},
        {"item hidden", [](MenuItem* item) { item->setVisible(false); }},
        {"menu disabled", [this](MenuItem*) { menu->setEnabled(false); }},
        {"menu hidden", [this](MenuItem*) { menu->setVisible(false); }},
        {"ancestor hidden", [this](MenuItem*) { scene->setVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menu->removeAllChildren();
        // Only the item is new in each case. The menu and the scene keep what an earlier case
        // switched off, which would make the later cases pass for the wrong reason.
        menu->setEnabled(true);
        menu->setVisible(true);
        scene->setVisible(true);
        int calls = 0;
        MenuItem* item = addItem(100, 100, [&](engine::Object*) { ++calls; });
        c.change(item);
        tap(PointF{100, 100});
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(MenuTest, ItemsInAMovedMenuAndTargetMethods)
{
    menu->setPosition(240, 160);  // the menu's origin at the window's centre
    MenuItem* plain = MenuItem::create(MenuItem::callback(&target, &Target::onPlain));
    plain->setContentSize(SizeF{20, 20});
    // With its anchor in the corner the item covers -100 to -80 of the menu on both axes, which is
    // x 140 to 160 and y 60 to 80 of the window.
    plain->setAnchorPoint(PointF{0, 0});
    plain->setPosition(-100, -100);
    MenuItem* withSender = MenuItem::create(MenuItem::callback(&target, &Target::onSender));
    withSender->setContentSize(SizeF{20, 20});
    menu->addChild(plain);
    // Left at the menu's origin, this item is hit at the window's centre, (240, 160).
    menu->addChild(withSender);
    tap(PointF{145, 65});
    tap(PointF{240, 160});
    EXPECT_EQ(target.calls, (std::vector<std::string>{"plain", "sender"}));
}

TEST_F(MenuTest, SpriteItemShowsOneImageByState)
{
    Node* normal = Node::create();
    Node* selected = Node::create();
    Node* disabled = Node::create();
    normal->setContentSize(SizeF{60, 30});
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled);
    ASSERT_NE(item, nullptr);
    // The item takes its size from the normal image, and the image's anchor moves to its corner so
    // that it lies over the item from the origin.
    EXPECT_EQ(item->getContentSize(), (SizeF{60, 30}));
    EXPECT_EQ(normal->getAnchorPoint(), (PointF{0, 0}));
    // One digit for each image in the order normal, selected, disabled; a correct state has a
    // single 1.
    auto shown = [&] {
        std::string images;
        for (Node* image : {normal, selected, disabled})
            images += image->isVisible() ? "1" : "0";
        return images;
    };
    EXPECT_EQ(shown(), "100");
    item->selected();
    EXPECT_EQ(shown(), "010");
    // The item is still selected here, so the disabled image takes precedence over the selected
    // one.
    item->setEnabled(false);
    EXPECT_EQ(shown(), "001");
    item->setEnabled(true);
    item->unselected();
    EXPECT_EQ(shown(), "100");

    // With only a normal image, the item keeps showing it when selected and when disabled instead
    // of showing nothing.
    MenuItemSprite* lean = MenuItemSprite::create(Node::create(), nullptr, nullptr);
    lean->selected();
    lean->setEnabled(false);
    EXPECT_TRUE(lean->getNormalImage()->isVisible());
    // The normal image is the one that cannot be left out: without it no item is made.
    EXPECT_EQ(MenuItemSprite::create(nullptr, selected, nullptr), nullptr);
}

}  // namespace
