/*
 * Opens a menu over the stage when a right press lands on a node or inside it. `attachContextMenu`
 * listens to the mouse for as long as the node lives and builds a new `OpenMenu` for each such
 * press. The menu closes on a press beside it, on a chosen row, or when its node leaves the stage.
 * Clipboard items are ordinary items whose action reads or writes the window's clipboard.
 */
#include "scene/context_menu.h"

#include "platform/input.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "scene/image.h"
#include "scene/scene.h"
#include "scene/text_field.h"

namespace apsis {
namespace {

constexpr double kRowHeight = 30;
constexpr double kPadding = 14;
constexpr double kBorder = 1;
constexpr double kFontSize = 16;
constexpr Color kBorderColor = 0x5672B8;
constexpr Color kRowColor = 0x16244F;
constexpr Color kHoverColor = 0x2B4A94;
constexpr Color kTextColor = 0xEEF4FF;

// Covers the stage, so that a press beside the menu only closes it.
class OpenMenu : public Quad {
public:
    OpenMenu(const std::vector<ContextMenuItem>& items, Point at) : Quad(Scene::kWidth, Scene::kHeight) {
        name = "context_menu";
        // The labels are made first because the widest one sets the width of every row.
        std::vector<Ref<TextField>> labels;
        double width = 0;
        for (const ContextMenuItem& item : items) {
            labels.push_back(make<TextField>(TextFormat{.size = kFontSize, .color = kTextColor}));
            labels.back()->setText(item.label);
            width = std::max(width, labels.back()->width() + 2 * kPadding);
        }
        const auto panel =
            make<Quad>(width + 2 * kBorder, items.size() * kRowHeight + 2 * kBorder, kBorderColor);
        // Near the right or bottom edge the panel is moved back inside: a menu 100 wide, opened 20
        // from the right edge, shifts 80 to the left. Rounding down puts it on whole units.
        panel->setPosition(std::floor(std::min(at.x, Scene::kWidth - panel->width())),
                           std::floor(std::min(at.y, Scene::kHeight - panel->height())));
        for (size_t i = 0; i < items.size(); ++i) {
            const Ref<Quad> row = makeRow(items[i], labels[i], width);
            row->setPosition(kBorder, kBorder + i * kRowHeight);
            panel->addChild(row);
        }
        addChild(panel);
        touched.connect(whileAlive(this, [](OpenMenu& menu, const TouchEvent& touch) {
            // A press on a row has another target and must not close the menu before its release
            // is handled.
            if (touch.phase == TouchPhase::Begin && touch.target == &menu) menu.close();
        }));
    }

    void close() {
        removeFromParent();
        dispose();
    }

protected:
    // The cover is there to catch presses, so it draws nothing itself.
    void paint(Painter&) override {}

private:
    Ref<Quad> makeRow(const ContextMenuItem& item, const Ref<TextField>& label, double width) {
        const auto row = make<Quad>(width, kRowHeight, kRowColor);
        row->name = item.label;
        row->setUseHandCursor(true);
        label->setPosition(kPadding, std::round((kRowHeight - label->height()) / 2));
        row->addChild(label);
        // The row belongs to the menu, so a strong reference to the menu in its listener would
        // keep both alive in a circle.
        row->touched.connect(
            whileAlive(row, [menu = Weak(this), action = item.action](Quad& self, TouchEvent& touch) {
                self.setColor(touch.phase == TouchPhase::Leave ? kRowColor : kHoverColor);
                // A release counts if the pointer is still over this row, so dragging off it
                // cancels the choice.
                if (touch.phase != TouchPhase::End || scene().nodeAt(touch.position) != &self) return;
                // The menu is closed before the action runs. An item without an action just closes
                // it.
                if (const Ref<OpenMenu> open = menu.lock()) open->close();
                if (action) action();
            }));
        return row;
    }
};

}  // namespace

ContextMenuItem copyItem(std::string label, std::function<std::string()> text_to_copy) {
    // The text is asked for when the item is chosen, so it is current then, not as it was when the
    // menu was attached.
    return {std::move(label), [text_to_copy] { platform().window().setClipboardText(text_to_copy()); }};
}

ContextMenuItem pasteItem(std::string label, std::function<void(const std::string&)> on_paste) {
    return {std::move(label), [on_paste] { on_paste(platform().window().clipboardText()); }};
}

void attachContextMenu(Node& node, std::vector<ContextMenuItem> items) {
    // The id is known only once `connect` returns, after the listener has been built, so both
    // share a place for it.
    const auto id = std::make_shared<ListenerId>();
    *id = platform().input().mouse.connect([id, weak_owner = Weak(&node), items](const MouseInput& mouse) {
        const Ref<Node> owner = weak_owner.lock();
        // Nothing disconnects the listener when the node goes; it removes itself at the next mouse
        // event.
        if (!owner) return platform().input().mouse.disconnect(*id);
        if (mouse.action != MouseInput::Action::kPress || mouse.button != MouseButton::kRight) return;
        const Point at = scene().windowToStage({mouse.x, mouse.y});
        if (!owner->contains(scene().nodeAt(at))) return;

        const auto menu = make<OpenMenu>(items, at);
        scene().overlay().addChild(menu);
        // Tied to the menu's life, as the node can outlast many menus.
        owner->removed_from_stage.connect(whileAlive(menu, &OpenMenu::close));
    });
}

}  // namespace apsis
