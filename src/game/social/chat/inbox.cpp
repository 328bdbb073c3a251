// What the real-time service sends: messages are routed by their flags, and presence records are stored.

#include <algorithm>

#include "core/array_util.h"
#include "core/mixins.h"
#include "core/time_util.h"
#include "data/constants.h"
#include "game/battle/main_battle.h"
#include "game/city/main_city.h"
#include "game/rooms/buildst_room.h"
#include "game/social/chat/message_flags.h"
#include "game/social/chat/notice_panels.h"
#include "game/social/menu_chat.h"
#include "game/social/u_friends.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/dialog_util.h"
#include "ui/markup.h"

namespace apsis {
namespace {

// Kept among the global singletons and set once by onServerUsers; isChatJoined reads it.
constexpr const char* kJoinedFlag = "__onlineUsersPingDone";
// A room may grow by a fifth before it is cut back.
constexpr int kMessagesBeforeCut = MenuChat::MAX_MESSAGES * 6 / 5;
constexpr double kArrowSeconds = 5;
constexpr int kArrowHeight = 40;
constexpr double kPersonalPanelY = 0.65;

// What one item has brought about.
struct Outcome {
    // Gathered over the whole item, so that receive broadcasts at most one chat update for it.
    bool changed = false;
    bool wants_attention = false;
    std::string personal_text;
};

// An empty id is refused first, since it would otherwise equal a battle id that is itself empty.
bool isOurBattle(const std::string& id) {
    return id == "def" ||
           (!id.empty() && (id == MainBattle::current_battle_id || id == MainCity::last_battle.btl_id));
}

void announce(const Value& message, const MessageFlags& flags, int room, Outcome& outcome) {
    const std::string text = message["text"].textOr();
    // The nick must be followed by a colon to count as addressed. The text is kept raw here and
    // made literal in receive.
    if (contains(text, UFriends::getUserWarNick(Core::getCurrentUser()) + ":")) outcome.personal_text = text;
    outcome.wants_attention = flags.has("callall") || room == MenuChat::kGeneralRoom;

    const Ref<MainBattle> battle = MainBattle::onStage();
    // Stricter than isOurBattle: a message of the last battle is listed in the room but not shown
    // over the battle now on stage.
    if (battle && room == MenuChat::kBattleRoom && flags.value("btl[") == MainBattle::current_battle_id) {
        battle->showUserChatMsg(message["ref_nick"].textOr(), text);
    }
}

void receiveMessage(const Value& message, bool initial, Outcome& outcome) {
    const MessageFlags flags(message);
    const int room = flags.has("btl[") ? MenuChat::kBattleRoom : MenuChat::kGeneralRoom;
    if (room == MenuChat::kBattleRoom) {
        // A message of someone else's battle ends here, before the duel and building checks can
        // act on it.
        if (!isOurBattle(flags.value("btl["))) return;
        if (flags.has("duel[")) MenuChat::onServerMessageDuelCheck(message);
        if (flags.has("bld_id[")) BuildstRoom::onServerMessageBldCheck(message);
    }
    // Tested after those checks, so a hidden message can still drive a duel or a building without
    // appearing in the list.
    if (flags.has("hidden")) return;

    std::vector<Value>& messages = MenuChat::getRoom(room).messages;
    // The latest arrival stands first, so trimming on the right drops those that came earliest. If
    // MAX_MESSAGES were 100, the 121st message would cut the room back to 100, and the next 20
    // would need no cut.
    messages.insert(messages.begin(), message);
    if (std::ssize(messages) > kMessagesBeforeCut)
        zunArrayUtil::trimArrayRight(messages, MenuChat::MAX_MESSAGES);
    outcome.changed = true;
    if (!initial) announce(message, flags, room, outcome);
}

void removeUser(const std::string& key, Outcome& outcome) {
    const Value record = MenuChat::getUser(key);
    // Someone unknown changes nothing and causes no broadcast.
    if (record.isNil()) return;
    record.set("visible", false);
    record.set("uactive", false);
    outcome.changed = true;
    MenuChat::onUserRtChange(Value::record({{"state_inboy", MenuChat::kGone}, {"id", key}}));
}

// An update keeps its place. Others go to the top, but newcomers to the bottom.
void store(const Value& record, bool is_update) {
    std::vector<Value>& users = MenuChat::chat_users;
    const auto old = std::find_if(users.begin(), users.end(),
                                  [&record](const Value& held) { return held["id"] == record["id"]; });
    // An update for an id not yet held falls through and is inserted like a new record.
    if (old != users.end() && is_update) {
        *old = record;
        return;
    }
    // The old entry goes first, so an id is held once. The insert position is taken afterwards,
    // because erase invalidates earlier iterators.
    if (old != users.end()) users.erase(old);
    const bool is_newcomer = record["level"].toNumber() <= 1;
    users.insert(is_newcomer ? users.end() : users.begin(), record);
}

void addUser(const Value& item, bool initial, Outcome& outcome) {
    const Value record = item["user_info"];
    // Stored as text, the form in which removeUser passes its key.
    record.set("id", item["user_add"].toText());
    record.set("visible", true);
    record.set("uactive", true);
    store(record, item["upd"].intOr(0) == 1);
    outcome.changed = true;

    // Runs for the initial list as well, unlike the change notice below.
    MenuChat::checkSpyAlarm(record);
    if (initial) return;
    MenuChat::onUserRtChange(Value::record(
        {{"state_inboy", record["inboy"].intOr(MenuChat::kGone)}, {"id", record["id"]}, {"info", record}}));
}

void pointAtChatButton() {
    // During a tutorial the time check is not even reached, so its span is left alone.
    if (GameTutorial::isTutorialActive() || !zunTimeUtil::spanCheckElapsedSec("chat_sp_arr", kArrowSeconds))
        return;
    if (const Ref<UISprite> button = UIDialogUtil::getContainer(MenuChat::CHATBT_TAG)) {
        UIHinting::addSpriteArrow(button, 0, -kArrowHeight,
                                  {.autoclose = kArrowSeconds, .refpic = "tutorial_arrow"});
    }
}

// An initial item is history, which is stored without any fuss.
void receive(const Value& item, bool initial) {
    Outcome outcome;
    if (item["msg_add"].isRecord()) receiveMessage(item["msg_add"], initial, outcome);
    // Removal comes before addition, so an item with both for one player leaves that player
    // visible.
    if (!item["user_rem"].isNil()) removeUser(item["user_rem"].toText(), outcome);
    if (!item["user_add"].isNil() && item["user_info"].isRecord()) addUser(item, initial, outcome);

    if (outcome.changed) zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_CHATUPD);
    if (!outcome.personal_text.empty()) {
        showBriefNotice(neutralizeMarkup(outcome.personal_text), kPersonalPanelY);
    }
    if (outcome.wants_attention) pointAtChatButton();
}

}  // namespace

bool ChatPresence::isChatJoined() {
    return zunMixins::SINGLETONS[kJoinedFlag].intOr(0) == 1;
}

void ChatPresence::onServerMessage(const Value& item) {
    receive(item, false);
}

void ChatPresence::onServerUsers(const Value& answer) {
    for (const char* list : {"users", "messages"}) {
        // Users are stored before messages, so the senders' records are in place when the messages
        // announce their update.
        for (const Value& item : answer[list].items()) receive(item, true);
    }
    fireRtusers(MainCity::CONST_MAXVISIBLE_RTUSERS);

    // The steps below run once, on the first answer marked initial; an answer without that mark
    // stops here.
    if (answer["initial"].numberOr(0) <= 0 || isChatJoined()) return;
    // Set before the broadcast, so that a listener asking isChatJoined already gets true.
    zunMixins::SINGLETONS.set(kJoinedFlag, 1);
    zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_CHATJOIN);
    UFriends::pingOnlineHostUsers();
}

}  // namespace apsis
