/*
 * Builds small node trees on a scene over a headless platform and checks geometry, stage signals,
 * touch routing, letterboxing, tweens and redraw requests. Listeners append what they hear to one
 * shared string, so an expected value such as +a+b+c fixes the order of the signals as well as
 * their number.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/number.h"
#include "platform/headless/headless_platform.h"
#include "scene/image.h"
#include "scene/scene.h"

namespace apsis {
namespace {

class SceneGraph : public testing::Test {
protected:
    Ref<Node> watched(const std::string& name, Node* parent = nullptr) {
        Ref<Node> node = make<Node>();
        node->added_to_stage.connect([this, name] { heard += "+" + name; });
        node->removed_from_stage.connect([this, name] { heard += "-" + name; });
        if (parent) parent->addChild(node);
        return node;
    }

    void listen(Node& node, const std::string& name) {
        node.touched.connect([this, name](TouchEvent& event) {
            // Indexed by the numeric value of the phase, so the names must keep the order of that
            // enum.
            constexpr const char* kPhases[] = {"hover", "begin", "move", "end", "leave"};
            heard += name + ":" + kPhases[static_cast<int>(event.phase)] + " ";
        });
    }

    std::string mouse(MouseInput::Action action, Point at) {
        const Point point = scene.stageToWindow(at);
        platform.input().mouse.emit({.action = action, .x = point.x, .y = point.y});
        return std::exchange(heard, "");
    }

    // Listeners write here through this; declared before the platform and the scene, it is
    // destroyed after both.
    std::string heard;
    HeadlessPlatform platform{{.window_size = {1920, 1200}}};
    Scene scene;
};

TEST_F(SceneGraph, BoundsFollowPivotMirrorAndRotationInAnySpace) {
    const Ref<Node> group = make<Node>();
    const Ref<Node> other = make<Node>();
    const Ref<Quad> quad = make<Quad>(100, 50);
    scene.stage().addChild(group);
    scene.stage().addChild(other);
    group->addChild(quad);
    group->setPosition(200, 100);
    other->setScale(2);
    // With the pivot on its right edge, the mirrored quad maps x to 100 - x and still covers 0 to
    // 100. The group puts it at (200, 100) on the stage, which the other node's scale of 2 halves
    // to (100, 50).
    quad->setPivot(100, 0);
    quad->setScaleX(-1);
    quad->setVisible(false);
    EXPECT_EQ(quad->bounds(), Rect(0, 0, 100, 50));
    EXPECT_EQ(quad->boundsIn(other.get()), Rect(100, 50, 50, 25));

    quad->setWidth(300);
    EXPECT_EQ(quad->scaleX(), -3);
    // A quarter turn sends local y to -x, so the quad's height of 50 reaches from 200 back to 150
    // and its width of 300 becomes the group's height.
    group->setRotation(kPi / 2);
    EXPECT_NEAR(group->bounds().left(), 150, 1e-9);
    EXPECT_NEAR(group->height(), 300, 1e-9);
}

TEST_F(SceneGraph, StageSignalsReachDescendantsAndFireOnReparenting) {
    const Ref<Node> a = watched("a");
    const Ref<Node> b = watched("b", a.get());
    watched("c", b.get());
    scene.stage().addChild(a);
    EXPECT_EQ(std::exchange(heard, ""), "+a+b+c");
    // b is already a child of a, and a cannot go under its own descendant, so neither call changes
    // the tree or sends a signal.
    a->addChild(b);
    b->addChild(a);
    EXPECT_EQ(heard, "");
    scene.stage().addChild(b);
    EXPECT_EQ(heard, "-b-c+b+c");
}

TEST_F(SceneGraph, RemovalListenersMayRebuildTheTree) {
    const int nodes_before = Node::liveCount();
    const Ref<Node> page = watched("page", &scene.stage());
    const Ref<Node> button = watched("button", page.get());
    // Runs in the middle of the page's removal. The late node still hears that it was added and
    // later that it was removed, but the nested removal of page does not repeat the signals
    // already sent.
    button->removed_from_stage.connect([&] {
        watched("late", page.get());
        watched("next", &scene.stage());
        page->removeFromParent();
        page->dispose();
    });
    heard.clear();

    page->removeFromParent();
    EXPECT_EQ(heard, "-page-button+late+next-late");
    EXPECT_EQ(scene.stage().numChildren(), 1);
    // Only next is left: disposed nodes stop counting, and weak references to them expire, even
    // while page and button are held here.
    EXPECT_EQ(Node::liveCount(), nodes_before + 1);
    EXPECT_TRUE(Weak(button).expired());
    scene.stage().addChild(page);
    EXPECT_EQ(page->parent(), nullptr);
}

TEST_F(SceneGraph, ATouchStaysWithItsFirstTargetAndBubbles) {
    using Action = MouseInput::Action;
    const Ref<Node> panel = make<Node>();
    const Ref<Quad> left = make<Quad>(100, 100);
    const Ref<Quad> right = make<Quad>(100, 100);
    scene.stage().addChild(panel);
    panel->addChild(left);
    panel->addChild(right);
    right->setX(100);
    right->setAlpha(0);
    left->setUseHandCursor(true);
    listen(*panel, "panel");
    listen(*left, "left");
    listen(*right, "right");
    right->touched.connect([](TouchEvent& event) { event.stopPropagation(); });

    EXPECT_EQ(mouse(Action::kMove, {50, 50}), "left:hover panel:hover ");
    EXPECT_EQ(platform.window().cursor(), Cursor::kHand);
    EXPECT_EQ(mouse(Action::kPress, {50, 50}), "left:begin panel:begin ");
    EXPECT_EQ(mouse(Action::kMove, {150, 50}), "left:move panel:move ");
    // The press keeps left as the target outside its bounds, so its leave waits for the release.
    // The panel hears no leave, because the pointer is still over its other child.
    EXPECT_EQ(mouse(Action::kRelease, {150, 50}), "left:end panel:end left:leave ");
    EXPECT_EQ(platform.window().cursor(), Cursor::kArrow);
    EXPECT_EQ(mouse(Action::kMove, {160, 50}), "right:hover ");
    EXPECT_EQ(mouse(Action::kMove, {500, 500}), "right:leave panel:leave ");
}

TEST_F(SceneGraph, MasksUntouchablesAndTheOverlayDecideWhatIsHit) {
    const Ref<Node> panel = make<Node>();
    const Ref<Quad> quad = make<Quad>(100, 100);
    panel->addChild(quad);
    scene.stage().addChild(panel);
    panel->setMask(Rect(0, 0, 50, 100));
    EXPECT_EQ(scene.nodeAt({40, 10}), quad.get());
    EXPECT_EQ(scene.nodeAt({60, 10}), &scene.stage());
    panel->setTouchable(false);
    EXPECT_EQ(scene.nodeAt({40, 10}), &scene.stage());
    // This moves the quad out of the panel, whose mask and untouchable state then no longer apply
    // to it.
    scene.overlay().addChild(quad);
    EXPECT_EQ(scene.nodeAt({60, 10}), quad.get());
}

TEST_F(SceneGraph, TheStageIsLetterboxed) {
    // The width is the limiting side: 1200 - 1079 leaves 121 rows, of which 60 go above the stage.
    EXPECT_EQ(scene.viewport(), Rect(0, 60, 1920, 1079));
    platform.window().resize({1024, 768});
    platform.poll();
    EXPECT_EQ(scene.viewport(), Rect(0, 96, 1024, 575));
}

TEST_F(SceneGraph, ATweenLandsOnItsEndOrDiesWithItsOwner) {
    const Ref<Node> kept = make<Node>();
    const Ref<Node> doomed = make<Node>();
    for (Node* node : {kept.get(), doomed.get()}) {
        scene.tween(
            *node, 1, [node](double fraction) { node->setX(100 * fraction); }, [this] { heard += "done"; });
    }
    scene.advance(0.25);
    doomed->dispose();
    // The time reaches 0.65 and then 1.05 of 1. The last fraction is held to 1, so x ends at 100,
    // and the further steps do not repeat the callback.
    for (int i = 0; i < 4; ++i) scene.advance(0.4);
    EXPECT_EQ(kept->x(), 100);
    EXPECT_EQ(doomed->x(), 25);
    EXPECT_EQ(heard, "done");
}

TEST_F(SceneGraph, OnlyAChangeThatCanBeSeenAsksForARedraw) {
    const Ref<Node> faded = watched("faded", &scene.stage());
    const Ref<Node> inside = watched("inside", faded.get());
    // Rendering first settles the scene, so only the change can leave it undrawn. The nodes carry
    // their state from one check to the next, so the order of the checks matters.
    const auto asks = [&](const std::function<void()>& change) {
        scene.render();
        change();
        return !scene.isDrawn();
    };
    EXPECT_TRUE(asks([&] { inside->moveBy(1, 0); }));
    EXPECT_TRUE(asks([&] { faded->setAlpha(0); })) << "what disappears";
    EXPECT_FALSE(asks([&] { inside->moveBy(1, 0); })) << "under a transparent parent";
    EXPECT_FALSE(asks([&] { faded->moveBy(1, 0); })) << "transparent itself";
    EXPECT_FALSE(asks([&] { faded->setAlpha(0); }));
    EXPECT_TRUE(asks([&] { faded->setAlpha(0.5); })) << "what appears";
    EXPECT_TRUE(asks([&] { faded->setVisible(false); })) << "what is hidden";
    EXPECT_FALSE(asks([&] { inside->moveBy(1, 0); })) << "under a hidden parent";
}

}  // namespace
}  // namespace apsis
