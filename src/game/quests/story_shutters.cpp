// The shutters that close before and after a talk, with its chapter and name on the doors.
#include "display/plain_images.h"
#include "game/battle/shutters.h"
#include "game/quests/game_quests.h"
#include "game/social/menu_chat.h"
#include "game/story/comix_toc.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kPauseMs = 1000;
constexpr double kPlateWidth = 440;  // Clears the logo between the doors.
constexpr double kBackingAlpha = 0.85;

Ref<UISprite> doorLabel(const std::optional<std::string>& text, const Value& size) {
    const Ref<UISprite> plate = text ? UISprite::wrapAround("bg_elem1") : nullptr;
    if (!plate) return nullptr;
    // The plate is translucent, and the doors' stripes would show through the text.
    PlainImages::markSprite(plate, kBackingAlpha);
    plate->setScaleX(kPlateWidth / plate->ww());
    const Ref<UISprite> label = UISprite::wrapAroundSprite(plate);
    label->addChildAligned(UIHtmlLabel::create(*text, kPlateWidth, {.size = size}));
    return label;
}

}  // namespace

void GameQuests::showScreenplayStvorky(const std::optional<std::string>& chapter,
                                       const std::optional<std::string>& title) {
    if (Shutters::isStvorkiActive()) return;
    Shutters::closeShutters(true,
                            {.text_left = doorLabel(chapter, "big"), .text_right = doorLabel(title, {})});
    ++ComixTOC::isInPreloading;
    zunFunctor::delayCall(kPauseMs, [] {
        if (--ComixTOC::isInPreloading == 0) MenuChat::onPing(true);
    });
}

}  // namespace apsis
