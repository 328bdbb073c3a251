// The chat's dialog. Sending and the actions on a player are in chat/.

#include "game/social/menu_chat.h"

#include <algorithm>

#include "anim/basic_anims.h"
#include "base/number.h"
#include "base/text.h"
#include "core/i18n.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "display/state_man.h"
#include "game/battle/current_battle.h"
#include "game/city/main_city.h"
#include "game/social/chat/chat_rows.h"
#include "game/social/chat/row_list.h"
#include "game/social/u_friends.h"
#include "game/widgets/html_traits.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

// In the full dialog the bar stands higher, and the message area hangs from it.
constexpr double kFullModeLift = -250;
constexpr Placement kAreaPos = {0.5, 1, 0, -48, 0.5, 0};
constexpr Point kUserListSize = {120, 500};
constexpr Point kMessageListSize = {487, 520};
constexpr Placement kUserListPos = {1, 0, -28, 22, 1, 0};
constexpr Placement kMessageListPos = {0, 0, 14, 14, 0, 0};
// Room ids count from 1, so the tabs stand at y = 180 for id 1 and 180 + 118 = 298 for id 2.
constexpr Point kFirstTab = {-33, 180};
constexpr double kTabStep = 118;

constexpr Placement kPicturePos = {0.5, 0.5, -215, -6};
constexpr Placement kNickPos = {0.5, 0.5, -168, -38, 0, 0.5};
constexpr Placement kInputWellPos = {0.5, 0.5, 5, 0};
constexpr Placement kInputPos = {0.5, 0.5, -158, 0, 0, 0.5};
constexpr Placement kSendButtonPos = {0.5, 0.5, 218, 0};
constexpr Point kInputSize = {300, 50};

constexpr double kSmileySide = 120;
constexpr double kSmileyStep = 130;
constexpr double kSmileyDrop = 14;

constexpr int kLoginsOfARegular = 2;

// Regulars first. A row goes to a player only while fewer than `MAX_USERS` visible players stand before
// them; one who had a row and is pushed past them stays hidden until their next presence record, one who
// had none waits for a place.
std::vector<Value> listedUsers(const RowList& list) {
    // This is a reference to the shared store, so the partition reorders the store itself. It is
    // stable: within the regulars and within the rest, players keep their order from one update to
    // the next, and rows don't jump about.
    std::vector<Value>& users = MenuChat::chat_users;
    std::stable_partition(users.begin(), users.end(),
                          [](const Value& record) { return record["logins"].intOr(0) >= kLoginsOfARegular; });
    std::vector<Value> listed;
    int visible_before = 0;
    for (const Value& record : users) {
        if (!record["visible"].truthy()) continue;
        if (visible_before < MenuChat::MAX_USERS) {
            listed.push_back(record);
        } else if (list.hasRow(record)) {
            // Writes through to the stored record, so the check at the top of the loop skips this
            // player on the following updates.
            record.set("visible", false);
        }
        // Counts players without a row as well. Hiding someone therefore frees no place in this
        // pass; it takes effect at the next one.
        ++visible_before;
    }
    return listed;
}

}  // namespace

void MenuChat::toggleChatMenu(int mode) {
    // Checked before the connection, so an open dialog can be closed even after the chat is lost.
    if (UIDialogUtil::getContainer(SPRITE_TAG)) return closeChatMenu();
    if (!isChatJoined()) return MainCity::onWebSocketNotAccessible();
    make<MenuChat>()->createMenuChat(mode);
}

void MenuChat::closeChatMenu() {
    UIDialog::closeDialog(UIDialogUtil::getContainer(SPRITE_TAG));
}

MenuChat::MenuChat() : UISprite("MenuChat") {}

// Builds the dialog for one of the three modes. The mode is stored first because statHit adds it
// to the page name, and the rooms must be built before switchRoom, which sets up their tabs and
// lists.
void MenuChat::createMenuChat(int mode) {
    short_mode_ = mode;
    UIDialog::cancelModals();
    UIDialog::addDialogBg(this, UIDialogUtil::constructBackgroundByStyle("twide_bg2_cs20"));
    zunStateMan::getStateStage(Constants::UISTATE_USERTASKS)
        ->addChildAligned(this, 0.5, 0.5, 0, mode == kFullMode ? kFullModeLift : 0);
    // In smiley mode `message_field_` stays null, as there is nothing to type into. `user_list_`
    // and the rooms are filled by addRooms, in the full mode alone.
    mode == kSmileyMode ? addSmileys() : addInputBar();
    UIDialog::addDialogBgCloseButton(this);
    if (mode == kFullMode) addRooms();
    statHit("open_m", true);

    UIDialogUtil::tagContainer(this, UIDialogUtil::DIALOGTAGS_PRIMARY);
    // The same tag by which toggleChatMenu and closeChatMenu look for the open dialog.
    UIDialogUtil::modalityLock(this, SPRITE_TAG);
    UIHinting::addDialogDim(this, true, true);
    // The listener is bound to the dialog's life, so an update that comes after it is gone doesn't
    // reach a dead object.
    startLocalListener(Constants::EVENTID_CHATUPD, whileAlive(this, &MenuChat::updateView));
    // Called in every mode because it also sets `current_room`, which outlives the tabs' absence
    // in the smaller dialogs. In the full one it does the first fill of the lists too. A battle in
    // progress opens the battle room.
    switchRoom(CurrentBattle::current_battle_id.empty() ? kGeneralRoom : kBattleRoom);
    clearInput();
    UIDialogUtil::animateFromLastButton(this);
}

void MenuChat::addInputBar() {
    const Ref<UISprite> bar = UIDialog::getDialogFg(this);
    // The nick is the player's own text and the label reads markup, so it is neutralized first.
    const std::string nick = neutralizeMarkup(UFriends::getUserWarNick(Core::getCurrentUser()));
    bar->addChildAlignedA(UIHtmlTraits::getUserImg(UFriends::getRefpp4UserImg()), kPicturePos);
    bar->addChildAlignedA(UIHtmlLabel::create(nick, kInputSize.x,
                                              {.align = TextAlign::Left, .color = "sec_l", .size = "small"}),
                          kNickPos);

    const auto onInput = [](MenuChat& chat, const std::string& text, const std::string& event) {
        // A line break in the text counts as Enter, so a pasted text with several lines is sent at
        // once. Sending without an argument takes what the field holds.
        if (event == "enter" || text.find_first_of("\r\n") != std::string::npos) chat.sendMessage();
    };
    message_field_ = UIHtmlLabel::nativeTextFieldCreate(whileAlive(this, onInput), kInputSize.x, kInputSize.y,
                                                        {.color = "def"});
    // Added before the text field, so that the field lies on top of it.
    bar->addChildAlignedA(wrapAround("bg_elem_inputfield"), kInputWellPos);
    bar->addChildAlignedA(message_field_, kInputPos);
    bar->addChildAlignedA(
        UIButton::create({}, "defbt_edit",
                         {.onOk = whileAlive(this, [](MenuChat& chat) { chat.sendMessage(); })}),
        kSendButtonPos);
}

void MenuChat::addSmileys() {
    // A common prefix, and then the names.
    const Value smileys = GameDBv3::getUserGameParamA(nullptr, "battle_smiley_items");
    // Element 0 is the prefix, so four elements mean three smileys. An empty list gives -1 and the
    // loop doesn't run.
    const int count = static_cast<int>(smileys.size()) - 1;
    for (int i = 1; i <= count; ++i) {
        const std::string name = smileys[i].textOr();
        const Ref<UISprite> smiley = UISprite::create();
        smiley->freezeDimensions(kSmileySide, kSmileySide, true);
        smiley->loadImage(smileys[0].textOr() + name,
                          {.fit_size = FITSIZE_ALWAYS, .hh = kSmileySide, .ww = kSmileySide});
        // Centres the row whatever its length. Three smileys stand at -130, 0 and 130, and four at
        // -195, -65, 65 and 195.
        UIDialog::getDialogFg(this)->addChildAligned(smiley, 0.5, 0.5, (i - (count + 1) / 2.0) * kSmileyStep,
                                                     kSmileyDrop);
        // A tap sends the smiley as an ordinary message, marked by the prefix. The name is
        // captured by copy, since the loop's variable is gone by the time of the tap.
        UIButton::addOnTap(
            smiley, whileAlive(this, [name](MenuChat& chat) { chat.sendMessage(CHAT_SMILE_PREF + name); }),
            {.useHandCursor = true});
    }
}

void MenuChat::addRooms() {
    UIDialog::addDialogBgTitle(this, _l("TITLE.CHAT"));
    const Ref<UISprite> area = UISprite::create();
    area->addChild(wrapAround("chatbg"));
    // Frozen while the area holds just its background; the lists and tabs that follow are placed
    // against that size.
    area->freezeDimensions();
    UIDialog::getDialogBg(this)->addChildAlignedA(area, kAreaPos);

    user_list_ = make<RowList>(kUserListSize, &createUserRow, false);
    user_list_->onRowTap = whileAlive(this, &MenuChat::userClick);
    area->addChildAlignedA(user_list_, kUserListPos);

    for (const int id : {kGeneralRoom, kBattleRoom}) {
        // Ids start at 1 and the array at 0. Both parts of a room are set here together, so a room
        // with a tab also has its message list.
        RoomView& room = rooms_[id - 1];
        room.messages = make<RowList>(kMessageListSize, &createMessageRow, true);
        room.messages->onRowTap = whileAlive(this, &MenuChat::msglClick);
        area->addChildAlignedA(room.messages, kMessageListPos);

        room.tab =
            UIButton::create(_l("LABEL.CHAT_R" + std::to_string(id)), "artkslot_tab",
                             {.onOk = whileAlive(this, [id](MenuChat& chat) { chat.switchRoom(id); })});
        room.tab->setRotation(-kPi / 2);
        room.tab->setPosition(kFirstTab.x, kFirstTab.y + (id - 1) * kTabStep);
        // Index 0 puts the tab behind the background, which covers part of it like the edge of a
        // folder.
        area->addChildAt(room.tab, 0);
    }
}

void MenuChat::switchRoom(int room_id) {
    constexpr double kIdleTabAlpha = 0.55;
    // An unknown id falls back to the general room, which keeps `current_room` a valid index into
    // `rooms_` once 1 is taken off.
    current_room = room_id == kBattleRoom ? kBattleRoom : kGeneralRoom;
    for (const int id : {kGeneralRoom, kBattleRoom}) {
        const RoomView& room = rooms_[id - 1];
        if (!room.tab) continue;
        room.tab->setAlpha(id == current_room ? 1 : kIdleTabAlpha);
        // Both message lists lie in the same place, so just one may be visible at a time.
        room.messages->setVisible(id == current_room);
    }
    zunMixins::LOG("MenuChat: switchRoom to " + std::to_string(current_room));
    updateView();
}

void MenuChat::updateView() {
    // The smaller dialogs have no lists, yet they get here through the listener and switchRoom.
    if (!user_list_) return;
    user_list_->show(listedUsers(*user_list_));
    // The hidden room isn't refreshed here. It catches up when switchRoom shows it, which is why
    // that method ends with this call.
    rooms_[current_room - 1].messages->show(getRoom().messages);
}

void MenuChat::userClick(const Value& record) {
    userAction(record, UserAction::kChoose);
}

void MenuChat::msglClick(const Value& message) {
    // A line without a nick has no sender to act on, so a tap does nothing.
    if (message["nick"].isNil()) return;
    // Stands in for the presence record when the sender has none, for example after leaving the
    // chat. It carries just the three fields that a message knows.
    const Value stranger = Value::record(
        {{"host_id", message["host_id"]}, {"ref_nick", message["ref_nick"]}, {"nick", message["nick"]}});
    userAction(getUserHR(message["host_id"].textOr(), message["ref_nick"].textOr()).valueOr(stranger),
               UserAction::kChoose, message["text"].textOr());
}

void MenuChat::appendMessage(const std::string& text, bool at_start) {
    const std::string typed = typedText();
    // Guards against repeats: with "hi Max" typed, adding "Max" changes nothing. The match may be
    // anywhere in the text, not just at the end where it would be added.
    if (apsis::contains(typed, text)) return;
    UIHtmlLabel::nativeTextFieldUpdate(message_field_, at_start ? text + typed : typed + text, true);
}

std::string MenuChat::typedText() const {
    // Without a text the call reads the field instead of writing it; no value counts as nothing
    // typed.
    return UIHtmlLabel::nativeTextFieldUpdate(message_field_).value_or("");
}

void MenuChat::clearInput() {
    UIHtmlLabel::nativeTextFieldUpdate(message_field_, "", true);
}

void MenuChat::statHit(const std::string& page, bool manual) const {
    // The mode is the last character of the page: opening the smileys reports "open_m2" after the
    // chat's path.
    zunMixins::STAT_HIT(
        {.manual = manual, .page = zunConfigs::GA_PATHS.SYSCHAT + page + std::to_string(short_mode_)});
}

}  // namespace apsis
