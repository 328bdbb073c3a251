// Builds the battle screen from the battle's definition.
#include "anim/basic_anims.h"
#include "assets/asset_man.h"
#include "audio/host_specials.h"
#include "audio/sound_effect.h"
#include "core/array_util.h"
#include "core/constants.h"
#include "data/game_db.h"
#include "game/battle/main_battle.h"
#include "game/battle/screen/field_blocks.h"
#include "game/battle/screen/field_scenery.h"
#include "game/battle/screen/field_scroll.h"
#include "game/battle/screen/field_touches.h"
#include "game/battle/screen/players_panel.h"
#include "game/battle/screen/turn_panel.h"
#include "game/battle/screen/turn_replay.h"
#include "game/city/main_city.h"
#include "game/quests/game_quests.h"
#include "game/rooms/buildst_room.h"
#include "game/social/menu_chat.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

constexpr int kArrival = -1;
constexpr int kFirstTurnDelayMs = 503;
constexpr const char* kFaceAtlas = "battle_vesks";
constexpr Point kMessagePanelSize = {400, 150};
// The weapon panel flies in once the capsules have arrived, a sprite after another; every second one, mostly
// a slot's icon, waits a step more.
constexpr double kFlyInAfterMs = 2000;
constexpr double kFlyInStaggerMs = 100;

const std::vector<std::string> PLAYER_COLORS = {"turn_healthbar1", "turn_healthbar2", "turn_healthbar3",
                                                "turn_healthbar4", "turn_healthbar5", "turn_healthbar6"};

// Fills only the empty ids, so ids already present are kept. The number is the place in the list:
// "", "x", "" becomes BOT1_ with four digits, "x", and BOT3_ with four digits.
void drawBotIds() {
    int number = 0;
    for (std::string& id : MainBattle::btui_botids) {
        ++number;
        if (id.empty()) id = fmt::format("BOT{}_{}", number, zunNumberUtil::randomInteger(1000, 9999));
    }
}

// These statics outlive a battle screen, so they are set anew before anything is built.
// `addPlayer` fills the new definitions list, and `buildButtons` reads the mobile flag.
void resetSharedState() {
    MainBattle::btui_hsGra = zunHostSpecials::enableGraphS();
    MainBattle::btui_hsMobl = zunConfigs::IS_MOBILE;
    MainBattle::current_loosers.clear();
    MainBattle::current_players_defns = Value::list();
    MainBattle::initCoords(false);
    drawBotIds();
    Core::taps_inhandling = 0;
    BattleItemPlayer::tut_fixedweapon.clear();
}

void flyInOneByOne(const std::vector<Ref<UISprite>>& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        slots[i]->setVisible(false);
        // Rounds odd indexes up to the next even one: sprite 0 starts at 2000 ms, 1 and 2 at 2200,
        // 3 and 4 at 2400. A null entry is skipped but still uses up its index.
        const double delay_ms = kFlyInAfterMs + kFlyInStaggerMs * static_cast<double>(i + i % 2);
        zunFunctor::delayCall(delay_ms, whileAlive(slots[i], [](UISprite& slot) {
                                  slot.setVisible(true);
                                  BasicAnims::showByFlyFromXY(
                                      &slot, {.alpha = slot.alpha(), .time = 0.7, .y_from = -100});
                              }));
    }
}

Ref<UIButton> roundButton(const char* style, ClickAction action) {
    return UIButton::create({}, style,
                            {.color = "def", .label_yoff = 30, .onOk = std::move(action), .size = "small"});
}

}  // namespace

// The order matters. The layers come first because the rest is placed on them, and the
// participants come before the faces, which are gathered from them. Scrolling to the own player
// waits until that player exists, and the timers start last, so that their first tick meets a
// finished screen.
void MainBattle::build() {
    const Value definition = current_battle_defn;
    resetSharedState();
    BuildstRoom::toggleMusic(BuildstRoom::kCombatMusic);
    turntime_sec = aimingSeconds(definition);
    // Counted and stored at the start, so a battle that is left early counts too. The number
    // includes this battle: a stored 0 makes it 1.
    combat_num = GameDBv3::getUserSrvPropI(currentUser, "battles") + 1;
    GameDBv3::setUserSrvPropI(currentUser, "battles", combat_num);
    zunMixins::STAT_HIT({.abtest = statPage() + "_start"});

    buildLayers(*this);
    // The decor also yields the stops for scrolling, which are kept until the scroll is set up
    // below.
    const std::vector<Point> scroll_stops = buildDecor(*this, readBlockEntries(definition["decor_obj"]));
    blocks_->build(readBlockEntries(definition["field_obj"]));
    touches_->listen();
    buildPanels();

    buildParticipants();
    preloadFaces();
    players_info_panel = buildPlayersPanel(*this);
    addChildAligned(players_info_panel, 0, 0, 0, 5, 0, 0);
    buildButtons();

    addDust(*this);
    for (const Value& actor : definition["actors_obj"].items())
        BattleItemPlayer::createEffectFromFldItem(actor, blptkl_field);
    scroll_->initScrollPos(scroll_stops);
    scroll_->moveScroll2Me(false);
    onTurnEnd();
    startTimers();
}

void MainBattle::buildPanels() {
    const BattleLayout::TimerPanel& panel_at = btui_offsets().timerpnl_cpos;
    turn_panel_ = make<TurnPanel>(turntime_sec);
    addChildAligned(turn_panel_, 0, 0, panel_at.timer.x, panel_at.timer.y, 0, 0.5);
    // Without detail the messages panel is not created, and `players_msgs_panel_` is left unset.
    if (!isDetailed()) return;
    players_msgs_panel_ = create("battle messages");
    players_msgs_panel_->freezeDimensions(kMessagePanelSize.x, kMessagePanelSize.y);
    addChildAligned(players_msgs_panel_, 0, 0, panel_at.messages.x, panel_at.messages.y, 0, 0);
}

// Timers and listeners reach the screen through `whileAlive`, so none of them holds a reference of
// its own to it.
void MainBattle::startTimers() {
    startLocalTimer_tf(100, whileAlive(this, &MainBattle::onTimer), "MainBattle_onTimer");
    startLocalTimer_tf(1, whileAlive(this, [](MainBattle& screen) { return screen.replay().onTimerAnm(); }),
                       "MainBattle_onTimerAnm");
    startLocalTimer_tf(10, whileAlive(this, &MainBattle::onTimerCountdown), "MainBattle_onTimerCounter");
    // A broken socket is left alone: the link reconnects by itself, and only the silence that `onTimer`
    // counts ends a battle.
    startLocalListener(
        Constants::EVENTID_RT_GAMEUPD,
        whileAlive(this, [](MainBattle& screen, const Value& update) { screen.replay().receive(update); }));
    startLocalListener(Constants::EVENTID_RT_GAMEERR, whileAlive(this, &MainBattle::server_disconnect));
    // The presence record says "in battle" while this screen exists.
    zunFunctor::delayCall(2000, [] { MenuChat::onPing(true); });
}

// Call it once the participant has been created from its record, as both callers do. A repeated id
// replaces the entry in `current_players`, while `participants_` keeps both.
void MainBattle::enlist(const std::string& id, const Ref<BattleItemPlayer>& participant) {
    current_players[id] = participant;
    participants_.push_back(participant);
    participant->updateTurnSimStart(kArrival);
}

void MainBattle::buildParticipants() {
    for (const Value& actor : current_battle_defn["actors_obj"].items()) {
        const std::string id = actor["id"].textOr();
        // Only actors with an id and the item body become participants; `build` later goes through
        // the whole list again for effects.
        if (id.empty() || actor["body_type"].optionalInt() != kItemBody) continue;
        const auto item = make<BattleItemPlayer>(*this);
        fg_field->addChild(item);
        item->createFldItemFromD(actor);
        enlist(id, item);
    }

    // The colours are shuffled once and dealt by record index, so the first six records get
    // different bars and the seventh repeats the first. A record without a channel is skipped but
    // still uses up its colour.
    const std::vector<std::string> health_bars = zunArrayUtil::getRandomized(PLAYER_COLORS);
    const Value::List records = current_battle_defn["players_info_obj"].items();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i]["channel"].textOr().empty())
            addPlayer(records[i], health_bars[i % health_bars.size()]);
    }
}

void MainBattle::addPlayer(const Value& record, const std::string& health_bar) {
    // `enlist` needs a key, so a missing id is taken from the channel, which the caller has found
    // not to be empty.
    if (record["id"].isNil()) record.set("id", record["channel"]);
    const auto player = make<BattleItemPlayer>(*this);
    player->healphbar_img = health_bar;
    // Only the first record with this client's channel becomes the own player. For a viewer none
    // matches and `current_player_me` stays null, which later steps must allow for.
    if (record["channel"].textOr() == current_channel && !current_player_me) {
        player->isme = BattleItemPlayer::kOwn;
        current_player_me = player;
        fg_field->addChild(player);
        addOwnAxes(*this);
    } else {
        // Index 0 puts the others beneath what is already on the field, so they do not cover the
        // own player.
        fg_field->addChildAt(player, 0);
    }
    player->createPlayerFromD(record);
    current_players_defns.push(record);
    enlist(record["id"].textOr(), player);
    zunFunctor::delayCall(kFirstTurnDelayMs, whileAlive(player, &BattleItemPlayer::updateTurnBeginUser));
}

// `createActivePets` runs twice. Here it is given the atlas, and the pictures listed there are
// queued for loading; `onFacesLoaded` calls it again without the atlas once they have arrived.
void MainBattle::preloadFaces() {
    zunAssetMan::unloadAtlas(kFaceAtlas);
    zunAssetMan::preloadPrepare(whileAlive(this, &MainBattle::onFacesLoaded), {}, true);
    FaceAtlas atlas = {.meh_atlas_key = kFaceAtlas};
    for (const Ref<BattleItemPlayer>& player : participants_) player->createActivePets(&atlas);
    const PreloadOptions into_atlas = {.image_atlas = atlas.atlas_mapper};
    for (const std::string& picture : atlas.atlas_reslist) zunAssetMan::preloadEnqAsset(picture, into_atlas);
    zunAssetMan::preloadStart();
}

void MainBattle::onFacesLoaded() {
    // The lookup's dialog has kept the shutters closed.
    if (const Ref<UISprite> lookup = UIDialogUtil::getContainer(MainCity::BTLLOOK_SPRITE_TAG)) {
        zunSoundEffect::soundPlay("sfx_btlstart", 10, {.important = true});
        UIDialog::closeDialog(lookup);
    }
    for (const Ref<BattleItemPlayer>& player : participants_) player->createActivePets();
    // A viewer has no control panel, so there is nothing more to show.
    if (!current_player_me) return;
    const std::vector<Ref<UISprite>> slots = current_player_me->updateControlPanel();
    // Without detail the slots are simply left in place, visible from the start.
    if (isDetailed()) flyInOneByOne(slots);
}

// The buttons are set off from the pause button in steps of 70: the info button by -70 and the
// chat button by -140.
void MainBattle::buildButtons() {
    constexpr double kButtonStep = 70;
    const Placement& pause_at = uiLayout().pause_button_pos;
    addChildAlignedA(roundButton("defbt_info", [] { GameTutorial::showInfoById("TUTORIAL.BATTLE.INFO"); }),
                     pause_at, -kButtonStep);

    // `combat_num` already includes this battle, so the chat button appears in the very battle
    // whose number reaches the limit. Before that `saybt_` is not set here.
    if (combat_num >= Constants::FEAT_CMB_INVIS1T || zunConfigs::IS_DEBUG) {
        saybt_ = roundButton("defbt_chat", [] { MenuChat::toggleChatMenu(MenuChat::kSmileyMode); });
        addChildAlignedA(saybt_, pause_at, -2 * kButtonStep);
        UIDialogUtil::tagContainer(saybt_, "usersay");
    }
    if (btui_hsMobl) touches_->addScrollButton();

    // Beginners get no exit button, except on mobile or in debug mode, and `close_bt_mini_` is
    // then not set here.
    if (GameQuests::isUserNoob() && !btui_hsMobl && !zunConfigs::IS_DEBUG) return;
    // An empty token marks a viewer, who merely skips the battle; a fighter has to surrender to
    // leave.
    close_bt_mini_ =
        current_rt_token.empty()
            ? roundButton("defbt_exit0",
                          whileAlive(this, [](MainBattle& screen) { screen.server_skipBattle(true); }))
            : roundButton("defbt_exit3",
                          whileAlive(this, [](MainBattle& screen) { screen.server_surrenderBattle(true); }));
    addChildAligned(close_bt_mini_, 1, 0, -45, 35);
}

}  // namespace apsis
