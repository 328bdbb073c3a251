// The chat: its button, and its dialog with two rooms, or with only the input, or with the battle's smileys.
// Callers also name the presence store, duels and rivalry through `MenuChat`; each base documents its part.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "display/sprite.h"
#include "game/social/chat_presence.h"
#include "game/social/duels.h"
#include "game/social/rivalry.h"

namespace apsis {

class RowList;
class UIButton;

class MenuChat : public UISprite, public ChatPresence, public Duels, public Rivalry {
public:
    static constexpr const char* SPRITE_TAG = "chat_menu";
    static constexpr int MAX_USERS = 30;
    static constexpr int kFullMode = 0;
    static constexpr int kInputMode = 1;
    static constexpr int kSmileyMode = 2;

    enum class UserAction { kChoose = 0, kReply = 1, kVisit = 2, kDuel = 3, kBan = 5, kOpenLink = 6 };

    static void installChatButton(const Ref<UISprite>& carrier);
    // False puts a label about the lost connection on the button, and true takes it off.
    static void toggleConnectStatus(bool status);
    // Moves the button, by default off the screen, for as long as `owner` is on the stage.
    static void pushChatButtonPos(const Ref<UISprite>& owner, const std::optional<Placement>& at = {});

    // Closes the open dialog, whatever its mode, or else opens one.
    static void toggleChatMenu(int mode = kFullMode);
    static void closeChatMenu();

    MenuChat();

    void createMenuChat(int mode);
    void switchRoom(int room_id);
    void updateView();
    // `player` is a presence record, or the sender's fields of a message; `msg_text` is the line tapped.
    void userAction(const Value& player, UserAction action, const std::string& msg_text = {});
    // Adds a text to the input, unless that holds it already.
    void appendMessage(const std::string& text, bool at_start);
    // Without a text, sends what was typed.
    void sendMessage(const std::optional<std::string>& text = {});

private:
    struct RoomView {
        Ref<UIButton> tab;
        Ref<RowList> messages;
    };

    void addInputBar();
    void addSmileys();
    void addRooms();
    void userClick(const Value& record);
    void msglClick(const Value& message);
    void showUserActions(const Value& player, const std::string& msg_text);
    bool mayPost(const std::string& text) const;
    std::string typedText() const;
    void clearInput();
    void statHit(const std::string& page, bool manual = false) const;

    int short_mode_ = kFullMode;
    Ref<UISprite> message_field_;
    // Only the full dialog has lists.
    Ref<RowList> user_list_;
    std::array<RoomView, 2> rooms_;
};

}  // namespace apsis
