// The clan room: one player's clan with its members, and what can be paid for there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/rooms/common/player_room.h"

namespace apsis {

struct SelectorItem;

class ArtlelRoom : public FramedRoom {
public:
    static bool stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params);

    // The clan's card, or null while the clan is not cached: its `stats` with `logo`, `title`, `level`
    // (needed to join), `owner`, `owner_nick`, `owner_ppic`, `owner_user`, and `error` when the owner is
    // unknown.
    static Value getClanMeta(std::string_view clan_id);
    // A copy of a card or a member's record that is safe as the parameters of a rich text.
    static Value forDisplay(const Value& record);

    explicit ArtlelRoom(const TransitionParams& params);

    void updateView(bool reset) override;
    // Shows the line's buttons, or takes them away.
    void onMemberTap(UISprite& slot, TUser* user);

    // Each asks for its price first.
    void artelCreate();
    void artelJoin();
    // The administrator fires `user`; otherwise the current player leaves.
    void artelLeave(bool fromAdmin, const TUser* user);
    void artelUpd(const SelectorItem& item, const std::string& usernick);

private:
    struct PaidAction;

    void pay(const PaidAction& action, std::function<void(std::function<void(const Value&)> onOk)> send);
    bool isOwnAdministration() const;
    void showCreationOffer();
    void showClan();
    void loadClan();
    Ref<UISprite> addTopText(const std::string& text);
    void addBottomButton(const std::string& label, ClickAction action);
    void addMembershipButton();
    void addMemberList(const Value& members);
    void openEditor(const std::string& title);

    Ref<UISprite> trof_capac_;
    Ref<UISprite> trof_layer_;
    std::optional<std::string> shown_clan_;
};

}  // namespace apsis
