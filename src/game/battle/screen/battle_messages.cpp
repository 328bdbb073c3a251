// What is said in a battle: chat lines, smileys, and the news of kills with their marks and bonuses.
#include <algorithm>

#include "anim/basic_anims.h"
#include "base/text.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "data/game_db.h"
#include "display/stage_gpu_util.h"
#include "game/battle/battle_definition.h"
#include "game/battle/main_battle.h"
#include "game/battle/screen/battle_notices.h"
#include "game/social/menu_chat.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

// Longer chat texts are cut before anything else looks at them, so the smiley test also sees the
// shortened line.
constexpr int kLongestChatLine = 200;
constexpr double kLineGap = 5;
constexpr int kLineWidth = 400;
constexpr double kLineSeconds = 20;

// The path that the smileys' addresses begin with, and then their names.
Value smileyItems() {
    return GameDBv3::getUserGameParamA(nullptr, "battle_smiley_items");
}

// The prefix counts anywhere in the message, not just at its start, so a line with words before a
// smiley is treated as a smiley too.
bool isSmiley(const std::string& message) {
    return contains(message, MenuChat::CHAT_SMILE_PREF);
}

std::string smileyName(const std::string& message) {
    return zunStringUtil::between(message, MenuChat::CHAT_SMILE_PREF, "");
}

bool isOfferedSmiley(const std::string& name) {
    const Value::List items = smileyItems().items();
    // The first item is the path, not a name, so the search begins at the second; the test for an
    // empty list keeps begin() + 1 within bounds. Names must match in full: with the items "p/",
    // "joy" and "sad", "joy" is accepted, while "p/" and "joy2" are refused.
    return !items.empty() && std::any_of(items.begin() + 1, items.end(),
                                         [&](const Value& item) { return item.text() == name; });
}

// How the chat knows a player.
struct ChatIdentity {
    // The channel includes the host and the key does not. Island "7", host "h" and refid "42" give
    // the channel "7_h42" and the key "742".
    explicit ChatIdentity(const Value& record) {
        const std::string island = GameDBv3::getUserGameParamS(nullptr, "server_rtapi_di");
        channel = island + "_" + cardValue(record, "host") + cardValue(record, "refid");
        key = island + cardValue(record, "refid");
    }

    std::string channel;
    std::string key;
};

// Nicks are neutralized because the message line is rendered as HTML, where markup in a nick would
// take effect.
std::string shownNick(const BattleItemPlayer& player) {
    return neutralizeMarkup(BattleItemPlayer::getDefnNick(player.getPhysObj()));
}

}  // namespace

// Works in two stages. The news line appears for a kill between two different capsules that are
// both in play and not field items; marks and bonuses follow when the own player is one of the two
// and neither is a bot.
void MainBattle::addKillMarks(const std::string& player_killer_id, const std::string& player_killed_id) {
    const BattleItemPlayer* killer = findParticipant(player_killer_id);
    const BattleItemPlayer* victim = findParticipant(player_killed_id);
    if (!killer || !victim || killer == victim || !killer->inPlay() || !victim->inPlay()) return;
    if (killer->isFieldItem() || victim->isFieldItem()) return;
    addPlayerInfoPanelMsg(_l("LABEL.BTL.PLINFOP.KILL",
                             {{"nick_killer", shownNick(*killer)}, {"nick_killed", shownNick(*victim)}}),
                          killer);

    if (!killer->isOwn() && !victim->isOwn()) return;
    if (isBotId(player_killer_id) || isBotId(player_killed_id)) return;
    const ChatIdentity winner(killer->getPhysObj());
    const ChatIdentity loser(victim->getPhysObj());
    // Looked up before the new mark is added, so the answer rests on the marks that existed before
    // this kill.
    const std::optional<KillBonus> bonus = MenuChat::getUserKillBns(loser.key);
    MenuChat::addKillMark(loser.channel, loser.key, winner.channel, winner.key);
    if (bonus) grantWithNotice(bonus->artk_idd, "LABEL.BATTLE_KILL_BONUS", 5, "kilbb_warn");
}

void MainBattle::showUserChatMsg(const std::string& plr_id, const std::string& text) {
    // By the whole reference id of the card: a channel that merely contains the id may be another player's,
    // as "…copilot" contains "pilot".
    const auto found =
        std::find_if(participants_.begin(), participants_.end(), [&](const Ref<BattleItemPlayer>& player) {
            // An empty id must match nobody, or it would pick the first participant whose card has
            // an empty refid.
            return !plr_id.empty() && cardValue(player->getPhysObj(), "refid") == plr_id;
        });
    BattleItemPlayer* sender = found == participants_.end() ? nullptr : found->get();

    const std::string line = zunStringUtil::limitString(text, kLongestChatLine);
    // With an unknown sender a text still appears, unsigned, whereas a smiley is dropped because
    // it needs a capsule to hang on. A smiley that is not on offer is dropped without a message.
    if (!isSmiley(line)) return addPlayerInfoPanelMsg(neutralizeMarkup(line), sender);
    // The name becomes part of an address.
    if (isOfferedSmiley(smileyName(line))) addPlayerSmileyMsg(line, sender);
}

void MainBattle::addPlayerSmileyMsg(const std::string& msg, BattleItemPlayer* fromPlayer) {
    if (!fromPlayer || !isSmiley(msg)) return;
    const Ref<UISprite> smiley = UISprite::create("smiley");
    smiley->loadImage(smileyItems()[0].textOr() + smileyName(msg),
                      {.pivot_pos = Point(0.5, 0.5), .preloader = false});
    // Relative to the capsule, whose child the smiley becomes: it floats to the upper left and
    // moves along with it.
    smiley->setPosition(-40, -40);
    fromPlayer->addChild(smiley);
    BasicAnims::decorateWithVFL(smiley, "t0,a0,y5,t0.2,a1,y0,t3.0,a1,y0,t4.0,a0,y-20,die");
}

// The message is taken as markup, so callers must neutralize whatever players have written before
// passing it in.
void MainBattle::addPlayerInfoPanelMsg(const std::string& msg, const BattleItemPlayer* fromPlayer) {
    if (!players_msgs_panel_) return;
    const bool is_signed = fromPlayer && !fromPlayer->title_str_simple.empty();
    const Ref<UISprite> line =
        UIHtmlLabel::create(is_signed ? fromPlayer->title_str_simple + ": " + msg : msg, kLineWidth,
                            {.align = TextAlign::Left, .size = "small", .wrap = true});
    zunStageGpuUtil::moveAllChildrens(players_msgs_panel_, 0, line->hh() + kLineGap);
    players_msgs_panel_->addChild(line);
    BasicAnims::unchildByAlpha(line, 1, kLineSeconds);
}

void MainBattle::hideUILabels() {
    for (const Ref<BattleItemPlayer>& player : participants_) player->hideUILabel();
}

}  // namespace apsis
