// The slots in the screen's corner through which the player picks a weapon and uses the camouflage. It only
// shows what `WeaponChoice` tells it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/battle/battle_item_player.h"

namespace apsis {

class MCTransformer;

struct WeaponStatus {
    std::string weapon;
    int val = 0;  // Ammunition left, negative for unlimited,
    int ini = 0;  // and at the start.
    int reload = 0;
    bool locked_out = false;
    bool dimmed = false;

    // No wait will bring it back.
    bool isOverloaded() const { return reload > 10; }
};

class WeaponPanel {
public:
    explicit WeaponPanel(BattleItemPlayer& owner) : owner_(owner) {}

    // Gives the slots, each followed by its icon, for the screen to fly in.
    std::vector<Ref<UISprite>> build(const std::vector<WeaponStatus>& weapons);

    // These do nothing, and give false, for a weapon without a slot.
    void showStatus(const WeaponStatus& status, int fortification);
    bool showSelection(const std::string& weapon);
    // True when the hint has opened.
    bool toggleRefusal(const std::string& weapon, const std::string& text) const;
    void shake(const std::string& weapon) const;

    void hideSelectionMarks();

private:
    struct Slot {
        Ref<UISprite> button;
        Ref<UISprite> icon_layer;
        Ref<MCTransformer> highlight;
        Ref<UISprite> label;
        Ref<UISprite> help;  // Also the mark of the selected slot.
        Ref<UISprite> reload_mark;
        Ref<UISprite> level_mark;
        int level = 0;
    };

    Ref<UISprite> addButton(Action<> on_tap);
    Ref<UISprite> addIconLayer(const UISprite& button);
    Slot addWeaponSlot(const WeaponStatus& status);
    void addEmptySlot();
    void addCamouflageSlot();
    void showLevel(Slot& slot, const std::string& weapon, int level);

    BattleItemPlayer& owner_;
    Ref<UISprite> content_;   // The buttons,
    Ref<UISprite> content2_;  // and over them the icons, which take no taps.
    std::map<std::string, Slot> slots_;
    std::vector<Ref<UISprite>> built_;
};

}  // namespace apsis
