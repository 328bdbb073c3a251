// Hints beside a target.

#include <algorithm>

#include "anim/basic_anims.h"
#include "display/align_util.h"
#include "display/state_man.h"
#include "ui/dialog.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/toolkit_settings.h"

namespace apsis {

namespace {

constexpr const char* kHintStyle = "hint";
constexpr double kPopStartScale = 0.8;
constexpr double kPopDistance = 100;  // Across the hint's whole range of anchors.

// Attached to the target, so that a second `addOnTapHint` on the same sprite reuses the first
// one's id.
struct TapHint {
    std::string ontap_hint_id;
};

ContentList withLabels(const ContentList& content, const HintOptions& options) {
    const HintSettings& settings = hintSettings();
    // The caller's list stays untouched: texts are replaced in this copy, other items are passed
    // through, and the footer goes last.
    ContentList items = content;
    for (ContentItem& item : items) {
        if (const std::string* text = item.text()) {
            item = UIHtmlLabel::create(*text, settings.hint_ww,
                                       options.hint_format.value_or(settings.text_format));
        }
    }
    if (options.hint_footer) items.push_back(options.hint_footer());
    return items;
}

Rect boxOf(const UISprite& sprite) {
    return Rect(sprite.x(), sprite.y(), sprite.ww(), sprite.hh());
}

// Gives the direction in which the hint ended up.
HintDirection placeOnScreen(const Ref<UISprite>& hint, const Ref<UISprite>& target, const UISprite& layer,
                            const HintOptions& options) {
    HintDirection direction = options.hint_align.value_or(UIHinting::HINT_DIR_ATBOTTOM);
    UIHinting::placeHint(target, hint, direction);
    if (!Rect(0, 0, layer.ww(), layer.hh()).contains(boxOf(*hint))) {
        // A caller who gives `hint_align` alone gets the same direction again, so the hint flips
        // to the top only when neither direction is given. The second place is not checked against
        // the screen.
        direction =
            options.hint_align_opposite.value_or(options.hint_align.value_or(UIHinting::HINT_DIR_ATTOP));
        UIHinting::placeHint(target, hint, direction);
    }
    if (options.inscreen_force) {
        // On a layer 800 wide, a hint 200 wide at x 700 moves to 600. The upper limit is applied
        // last, so a hint of 900 ends at x -100, with its right edge on the screen's.
        hint->setPosition(std::min<double>(std::max(hint->x(), 0.0), layer.ww() - hint->ww()),
                          std::min<double>(std::max(hint->y(), 0.0), layer.hh() - hint->hh()));
    }
    return direction;
}

void addPop(const Ref<UISprite>& hint, const HintDirection& direction) {
    // A hint below its target has the anchor (0.5, 0), which gives (0, -50): it starts nearer to
    // the target and moves away from it. One on the right starts from (-50, 0).
    const Point start = (direction.hint_anchor - Point(0.5, 0.5)) * kPopDistance;
    UIDialogUtil::addDialogInOutAnimation(hint, [start](const Ref<UISprite>& sprite, bool hide) {
        BasicAnims::inoutByPop(
            sprite, hide,
            {.alpha_from = 0, .size_from = kPopStartScale, .x_from = start.x, .y_from = start.y});
    });
}

}  // namespace

Ref<UISprite> UIHinting::showHint(const std::string& id, const Ref<UISprite>& target,
                                  const ContentList& content, const HintOptions& options) {
    if (!target) {
        zunMixins::WARN("UIHinting: showHint skipped, no target", id);
        return nullptr;
    }
    zunMixins::LOG("UIHinting: showHint " + id);

    const Ref<UISprite> layer = zunStateMan::overlayLayer(zunConfigs::MODULES.zunStateMan.state_hints);
    const Ref<UISprite> hint = UIDialog::constructDialog(withLabels(content, options), kHintStyle);
    // The hint needs its parent before it is placed, because `placeHint` measures the target in
    // the parent's coordinates.
    layer->addChild(hint);
    const HintDirection direction = placeOnScreen(hint, target, *layer, options);

    // The id lets `toggleHint` and the tap handler find this very hint, while the common tag lets
    // `cancelHints` close whichever hints are open.
    UIDialogUtil::tagContainer(hint, id);
    UIDialogUtil::tagContainer(hint, HINT_TAG);
    hint->freezeDimensions();
    UIDialog::addDialogBgCloseButton(hint);
    UIDialogUtil::modalityIgnor(hint);
    addPop(hint, direction);
    return hint;
}

void UIHinting::placeHint(const Ref<UISprite>& target, const Ref<UISprite>& hint,
                          const HintDirection& direction) {
    if (!target || !hint) return;
    Rect around = target->boundsIn(hint->parent());
    // The box is at least as large as the target's own size, and any growth goes to the right and
    // down, since the corner stays.
    around.width = std::max<double>(around.width, target->ww());
    around.height = std::max<double>(around.height, target->hh());
    // For a target at (100, 100) of 50 x 40 and a margin of 10, the grown box is (90, 90) of 70 x
    // 60. Its bottom centre is (125, 150), so a hint 200 wide that hangs below has its corner at
    // (25, 150).
    const Point corner =
        zunAlignUtil::rectToRectPos(hint->localBounds(), direction.hint_anchor.x, direction.hint_anchor.y,
                                    around.inflated(direction.margin, direction.margin),
                                    direction.target_anchor.x, direction.target_anchor.y);
    hint->setPosition(corner.x, corner.y);
}

Ref<UISprite> UIHinting::toggleHint(const std::string& id, const Ref<UISprite>& target,
                                    const ContentList& content, const HintOptions& options) {
    if (!target) {
        zunMixins::WARN("UIHinting: toggleHint skipped, no target", id);
        return nullptr;
    }
    // The search is by id alone, so an open hint is closed even if it was shown for another
    // target.
    if (const Ref<UISprite> open = UIDialogUtil::getContainer(id)) {
        UIDialog::closeDialog(open);
        return nullptr;
    }
    cancelHints();
    return showHint(id, target, content, options);
}

void UIHinting::cancelHints(bool forced) {
    UIDialogUtil::closeContainerByTag(HINT_TAG, forced);
}

void UIHinting::addOnTapHint(const Ref<UISprite>& target, std::string text, HintOptions options,
                             std::function<void()> onSecondTap) {
    if (!target) return;
    static int hint_ids = 0;
    std::string& id = target->attachment<TapHint>().ontap_hint_id;
    // The counter is shared by all targets, which keeps their ids apart.
    if (id.empty()) id = "_ontap_hint_id" + std::to_string(++hint_ids);

    const auto toggle = [id, text = std::move(text), options, onSecondTap](UISprite& tapped) {
        if (UIDialogUtil::getContainer(id)) {
            cancelHints();
            if (onSecondTap) onSecondTap();
            return;
        }
        // The content is asked for before the other hints close, and not at all on a tap that
        // closes this hint. When it gives nothing, the fixed text is shown.
        const std::optional<ContentList> content =
            options.dynamicContent ? options.dynamicContent() : std::nullopt;
        cancelHints();
        showHint(id, &tapped, content.value_or(ContentList{text}), options);
    };
    // The handler is stored on the target itself, so it is tied to the target's life and does not
    // hold a strong reference to it.
    UIButton::addOnTap(target, whileAlive(target, toggle),
                       {.actzoneAware = false,
                        .modalityAware = options.modalityAware,
                        .useHandCursor = options.useHandCursor});
}

}  // namespace apsis
