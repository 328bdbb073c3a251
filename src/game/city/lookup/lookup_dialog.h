// Waits behind the closed shutters while the real-time server finds the player a battle. It asks once, as
// soon as the socket is up and the start time has come, and has no time limit except for a viewer.
#pragma once

#include <string>

#include "display/sprite.h"
#include "game/city/battle_lookup.h"

namespace apsis {

class LookupBriefing;

class LookupDialog : public UISprite {
public:
    LookupDialog(ItemSlot capsule, const std::string& queue, BattleLookupOptions options);
    ~LookupDialog() override;

    // Closes the shutters, which open again when the dialog leaves the stage.
    void show();

private:
    // Where the dial starts counting down; it then goes round for as long as the lookup takes.
    static constexpr int kFirstCountdown = 30;

    void addCountdown();
    void addCancelButton();
    // These give true when their timer is to end.
    bool animateShutters();
    bool onSecond();
    bool sendRequest();
    void countDownToStart();

    const ItemSlot capsule_;
    BattleLookupOptions options_;
    int start_ts_;  // The server time that is awaited; 0 for none.
    int countdown_ = kFirstCountdown;
    int seconds_counted_ = 0;
    bool is_cancel_requested_ = false;
    Ref<LookupBriefing> briefing_;
    Ref<UISprite> countdown_group_;
    Ref<UISprite> countdown_label_;
    Ref<UISprite> cancel_button_;
};

}  // namespace apsis
