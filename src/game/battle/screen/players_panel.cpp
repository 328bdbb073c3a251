/*
 * Builds the row of players shown in battle, with a picture and a set of marks for each one in
 * play. Pictures and marks go into two separate containers, the marks added second, and the two
 * boxes of a player share the same x so that they line up. The boxes are tagged by participant id,
 * and the health bar and the number of players are stored in anydata, so that they can be found
 * again after the panel is built.
 */
#include "game/battle/screen/players_panel.h"

#include <algorithm>
#include <array>

#include "core/configs.h"
#include "data/artikul.h"
#include "display/container_tags.h"
#include "display/stage_gpu_util.h"
#include "game/battle/battle_definition.h"
#include "game/battle/main_battle.h"
#include "game/city/main_city.h"
#include "game/widgets/html_traits.h"
#include "ui/button.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr double kBoxSize = 100;
// By the number of players, modulo five.
constexpr std::array<int, 5> kSpacings = {120, 120, 95, 70, 70};
constexpr Placement kHealthBar = {0, 0, 21, 75, 0, 0};
// Longer streaks share the last badge: 7 gives badge_killer3.
constexpr int kBestStreakBadge = 3;

Ref<UISprite> newBox() {
    const Ref<UISprite> box = UISprite::create();
    // The size is fixed before anything is added, so children are aligned to the same square
    // whatever their own size.
    box->freezeDimensions(kBoxSize, kBoxSize, true);
    return box;
}

Ref<UISprite> scaledPicture(const std::string& name, double scale) {
    const Ref<UISprite> picture = UISprite::wrapAround(name);
    if (picture) picture->setScale(scale);
    return picture;
}

// Without detailed graphics the icon comes from player_artk, which must not be null;
// buildPlayersPanel skips players that lack it.
Ref<UISprite> iconOf(const BattleItemPlayer& player) {
    if (MainBattle::isDetailed())
        return UIHtmlTraits::getUserImg(neutralizePicture(player.getPhysObj()["ppic"].textOr()));
    const auto& size = zunConfigs::MODULES.zunAssetMan.artikul_size;
    const Ref<UISprite> icon = UISprite::create();
    icon->loadImage(player.player_artk->icon_url, {.hh = size[1], .ww = size[0]});
    icon->setScale(0.7);
    return icon;
}

Ref<UISprite> marksOf(const BattleItemPlayer& player) {
    const Ref<UISprite> box = newBox();
    const int side = player.player_playside;
    // Side 0 belongs to no corporation. Without the first test it would match a winning side of 0
    // and earn the mark.
    if (side > 0 && side == MainCity::last_battle.location_winside) {
        box->addChildAligned(scaledPicture("corpwr_pl_me", 0.74), 0.5, 0.5, 0, -17);
    }
    // Bots never show a streak, and a card without the value counts as 0.
    const int streak = isBotId(player.id()) ? 0 : Value(cardValue(player.getPhysObj(), "winir")).intOr(0);
    if (streak > 0) {
        const std::string badge = "badge_killer" + std::to_string(std::min(streak, kBestStreakBadge));
        box->addChildAligned(scaledPicture(badge, 0.7), 0.5, 0.5, 0, -40);
    }

    const Ref<UISprite> trough = UISprite::wrapAround("turn_healthbar_bg");
    const Ref<UISprite> bar = UISprite::wrapAround(player.healphbar_img);
    box->addChildAlignedA(trough, kHealthBar);
    box->addChildAlignedA(bar, kHealthBar);
    // Kept under this key so that the bar can be reached from the box when health changes.
    box->anydata.set("hbar", bar);
    // Sides count from 1 and logos from 0, so side 1 takes logo 0. The logo is placed from the
    // trough's centre, so the trough has to be aligned first.
    if (side > 0 && trough) {
        box->addChildAligned(scaledPicture(MainCity::corporationLogo(side - 1), 0.3), 0, 0,
                             trough->center_x(), trough->center_y() - 25);
    }
    return box;
}

void showHintOnTap(const Ref<UISprite>& box, const Ref<BattleItemPlayer>& player) {
    const auto show_hint = whileAlive(player, &BattleItemPlayer::showHint);
    // By the time the delay ends the box or the player may be gone; each is guarded by its own
    // whileAlive.
    zunFunctor::delayCall(100, whileAlive(box, [show_hint](UISprite& marks) {
                              zunStageGpuUtil::makeTouchable(&marks, true, true);
                              UIButton::addOnTap(&marks, show_hint, {.useHandCursor = true});
                          }));
}

}  // namespace

Ref<UISprite> buildPlayersPanel(MainBattle& screen) {
    const Ref<UISprite> panel = UISprite::create("players panel");
    const Ref<UISprite> icons = UISprite::create();
    const Ref<UISprite> marks = UISprite::create();
    panel->addChild(icons);
    panel->addChild(marks);

    // Taken from the whole roster, not from those shown: 2 players stand 95 apart, 3 or 4 stand 70
    // apart, and 5 wrap round to the first entry, 120.
    const int spacing = kSpacings[MainBattle::current_players_defns.size() % kSpacings.size()];
    int count = 0;
    for (const Ref<BattleItemPlayer>& player : screen.participants()) {
        // A skipped player does not raise the count, so the row has no gaps.
        if (!player->player_artk || !player->inPlay()) continue;
        const Ref<UISprite> icon_box = newBox();
        icon_box->addChildAligned(iconOf(*player), 0.5, 0.5, 0, -20);
        const Ref<UISprite> mark_box = marksOf(*player);
        for (const Ref<UISprite>& box : {icon_box, mark_box}) box->setX(count * spacing);
        icons->addChild(icon_box);
        marks->addChild(mark_box);
        ContainerTags::tagContainer(icon_box, panelPictureTag(player->id()));
        ContainerTags::tagContainer(mark_box, panelMarksTag(player->id()));
        showHintOnTap(mark_box, player);
        ++count;
    }
    // Three players at a spacing of 70 make the panel 210 wide; with nobody in play it is 0.
    panel->freezeDimensions(count * spacing, kBoxSize);
    panel->anydata.set("pl_ii", count);
    return panel;
}

// The prefix has to differ from the one in panelPictureTag, or the two boxes of one participant
// would share a tag.
std::string panelMarksTag(std::string_view participant_id) {
    return "viewicon_" + std::string(participant_id);
}

std::string panelPictureTag(std::string_view participant_id) {
    return "viewiconDn_" + std::string(participant_id);
}

}  // namespace apsis
