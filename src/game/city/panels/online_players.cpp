/*
 * Keeps a small, changing crowd of online players as figures on a layer of the city. Each
 * broadcast change goes through apply, which first thins out the crowd and then adds, alters or
 * removes the figure with that id. A list of entries records the sprite, state and time of each
 * figure, and an entry leaves the list as soon as its figure starts to disappear. Nothing runs on
 * a timer here, so old figures go only when another change arrives.
 */
#include "game/city/panels/online_players.h"

#include <algorithm>
#include <cmath>

#include "anim/basic_anims.h"
#include "base/text.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "display/stage_gpu_util.h"
#include "game/battle/capsule_builders.h"
#include "game/city/main_city.h"
#include "game/city/screen/support.h"
#include "game/social/menu_chat.h"
#include "game/widgets/html_traits.h"
#include "ui/button.h"
#include "ui/dialog_util.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr std::size_t kComfortableCount = MainCity::CONST_MAXVISIBLE_RTUSERS;
// The crowd is thinned at random above the comfortable count, and at twice that count further
// changes are held off.
constexpr std::size_t kLimit = 2 * kComfortableCount;
constexpr int kThinningOdds = 70;  // A draw from 0 to 100 above this drops a player.
constexpr int kStaleSec = 140;
constexpr int kLookupStaleSec = 30;
constexpr char kStopDriftKey[] = "_stop_sinfly";
constexpr double kCapsuleScale = 0.5;
constexpr double kPortraitScale = 0.8;
constexpr double kNickWidth = 100;
constexpr double kNickDrop = 30;
constexpr int kShortestShownNick = 3;
constexpr int kTrailLifetimeMs = 6000;
constexpr char kFigureName[] = "online_player";

// Camouflage takes precedence over the capsule. An unknown camouflage id gives null, and
// createFigure then shows the nick alone.
Ref<UISprite> createCapsuleLook(const Value& info) {
    const int camouflage_id = info["kamu"].toInt();
    if (camouflage_id > 0) {
        const TArtikul* camouflage = TArtikul::getArtikulById(camouflage_id);
        return camouflage ? CapsuleBuilders::constructKamuUI(camouflage, true) : nullptr;
    }
    const Ref<UISprite> body = CapsuleBuilders::constructCapUI(info["capsl"].toInt(), false, {}, false).body;
    body->setRotation(-kPi / 2);
    return body;
}

// A player without a capsule appears as a portrait without a nick. Picture and nick come from the
// broadcast record, so both are neutralized before they are displayed.
Ref<UISprite> createFigure(const Value& info) {
    if (info["capsl"].toInt() <= 0) {
        const Ref<UISprite> portrait = UIHtmlTraits::getUserImg(neutralizePicture(info["ppic"].textOr()));
        portrait->setScale(kPortraitScale);
        return portrait;
    }
    const Ref<UISprite> figure = UISprite::create();
    if (const Ref<UISprite> look = createCapsuleLook(info)) {
        look->setScale(kCapsuleScale);
        figure->addChild(look);
    }
    const std::string nick = info["nick"].textOr();
    if (length16(nick) >= kShortestShownNick) {
        const Ref<UISprite> label = UIHtmlLabel::create(neutralizeMarkup(nick), kNickWidth, {.size = "tiny"});
        figure->addChildAligned(label, 0, 0, 0, kNickDrop, 0.5, 0);
    }
    return figure;
}

// The channel name joins the user's own server id, an underscore, the other player's host_id and
// the ref_nick. With "s1", "7" and "bob" it is "s1_7bob". Nothing is sent while the city is off
// stage or a modal dialog is open.
void challenge(const Value& info) {
    zunMixins::WARN("Sending duel call");
    const Ref<MainCity> city = MainCity::onStage();
    if (!city || UIDialogUtil::modalityIsLocked(city)) return;
    const std::string channel = GameDBv3::getUserGameParamS(nullptr, "server_rtapi_di") + "_" +
                                info["host_id"].textOr() + info["ref_nick"].textOr();
    // The player drifts among the others.
    if (channel == MenuChat::getCurrentRtUserRwc()) return;
    MenuChat::onServerMessageDuelInit(Value::record({{"rwc", channel}, {"nick", info["nick"]}}), true);
}

void drift(const Ref<UISprite>& figure, const Ref<UISprite>& trail_layer) {
    // The random speed and starting time keep the figures from moving in step. The stop flag is
    // the key that changeState sets on the sprite to end the drift.
    BasicAnims::decorateWithSinfly(figure, {.auto_stopflag = kStopDriftKey,
                                            .hh_ft = {-300, -40},
                                            .speed = zunNumberUtil::randomFloat(0.01, 0.02),
                                            .spherize = 0.5,
                                            .time = zunNumberUtil::randomFloat(0, 100),
                                            .ww_ft = {-930, -140}});
    const ParticleSet dot = {.lifetime_ft = {kTrailLifetimeMs, kTrailLifetimeMs},
                             .respic = "plin_dot1",
                             .scale_ft1 = {1, 1},
                             .scale_ft2 = {0.1, 0.1}};
    // The dots go to a layer of their own, so the trail stays behind when the figure moves on.
    BasicAnims::decorateWithFlows(figure, {dot},
                                  {.auto_mindist = 15,
                                   .partikle_layer = trail_layer,
                                   .partikle_lifetime = kTrailLifetimeMs,
                                   .timestep = 30,
                                   .timestep_partikles = 1});
}

}  // namespace

OnlinePlayers::OnlinePlayers(Ref<UISprite> layer, Ref<UISprite> trail_layer)
    : layer_(std::move(layer)), trail_layer_(std::move(trail_layer)) {}

void OnlinePlayers::apply(const Value& change) {
    const std::string id = change["id"].textOr();
    // The chat's notice that a player left carries no record, so such a player drifts on until thinned out.
    if (id.empty() || change["info"].isNil() || !hasFullGraphics()) return;

    // Has to run before the search below, because erasing entries would invalidate the iterator
    // found.
    thinOut();
    // The comparison is strict, so with exactly kLimit figures one more can still be added.
    if (animated_rt_users_.size() > kLimit) return;
    const auto entry = std::find_if(animated_rt_users_.begin(), animated_rt_users_.end(),
                                    [&id](const Entry& known) { return known.id == id; });
    const bool is_drawn = entry != animated_rt_users_.end();
    const int state = change["state_inboy"].toInt();
    if (state == MenuChat::kGone) {
        if (is_drawn) fadeOut(entry);
    } else if (is_drawn) {
        // An unknown player is added only when idle. A change to another state matters just for
        // figures already drawn.
        changeState(entry, state);
    } else if (state == MenuChat::kIdle) {
        add(id, change["info"]);
    }
}

// About three draws in ten drop a player. An entry that is both beyond the comfortable count and
// older than 140 seconds faces two draws, so it stays only about half the time. One with a
// negative state goes for certain after 30 seconds. Newer entries stand at the end of the list, so
// they are the ones beyond the count.
void OnlinePlayers::thinOut() {
    const auto is_unlucky = [] { return zunNumberUtil::randomInteger() > kThinningOdds; };
    const std::int64_t now = zunTimeUtil::getTimestampSec();
    std::size_t kept = 0;
    for (auto entry = animated_rt_users_.begin(); entry != animated_rt_users_.end();) {
        const std::int64_t age = now - entry->ts;
        if ((kept >= kComfortableCount && is_unlucky()) || (age > kStaleSec && is_unlucky()) ||
            (age > kLookupStaleSec && entry->state_inboy < 0)) {
            entry = fadeOut(entry);
        } else {
            ++kept;
            ++entry;
        }
    }
}

void OnlinePlayers::add(const std::string& id, const Value& info) {
    const Ref<UISprite> figure = createFigure(info);
    figure->name = kFigureName;
    layer_->addChild(figure);
    zunStageGpuUtil::makeTouchable(figure, true, true);
    // The tap keeps its own copy of `info`, since it may come long after the broadcast has been
    // handled.
    UIButton::addOnTap(figure, [info] { challenge(info); }, {.useHandCursor = true});
    BasicAnims::showByAlpha(figure, 0.8);
    drift(figure, trail_layer_);
    animated_rt_users_.push_back({id, figure, MenuChat::kIdle, zunTimeUtil::getTimestampSec()});
}

void OnlinePlayers::changeState(Entries::iterator entry, int state) {
    // A repeated state leaves the time alone, so a player reported again and again as idle still
    // grows stale.
    if (entry->state_inboy == state) return;
    entry->state_inboy = state;
    entry->ts = zunTimeUtil::getTimestampSec();

    if (state == MenuChat::kInBattle) {
        // The drift has to stop first, or it would go on moving the figure while it shrinks away.
        BasicAnims::removeAnims(entry->spr);
        BasicAnims::unchildByPopInto(entry->spr, -100, 0, {.fade_off = 1, .size = 0.1});
        // The iterator is invalid from here on, so neither this method nor apply may use it again.
        animated_rt_users_.erase(entry);
    } else if (state < 0) {
        // A negative state ends the drift, and the figure bobs up and down in place until its
        // state changes or thinOut removes it.
        entry->spr->anydata.set(kStopDriftKey, true);
        BasicAnims::decorateWithUpDown(entry->spr, 2, 0, 15, true);
    }
}

// The entry goes at once while the sprite is still fading, so the same player can return as a new
// figure meanwhile. Returns the next entry, which lets thinOut carry on its loop.
OnlinePlayers::Entries::iterator OnlinePlayers::fadeOut(Entries::iterator entry) {
    BasicAnims::unchildByAlpha(entry->spr, 1);
    return animated_rt_users_.erase(entry);
}

}  // namespace apsis
