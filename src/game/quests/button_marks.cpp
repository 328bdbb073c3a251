// The marks on the rooms' buttons: a virus, mail, crystals to sell, a finished quest or collection.
#include <algorithm>

#include "anim/basic_anims.h"
#include "data/game_db.h"
#include "game/city/main_city.h"
#include "game/quests/game_quests.h"
#include "game/quests/tick_mark.h"
#include "game/rooms/buildst_room.h"
#include "game/rooms/mstrs_room.h"
#include "game/shop/crystal_sale.h"
#include "game/social/u_friends.h"
#include "game/station/station_room.h"
#include "ui/button.h"
#include "ui/dialog_util.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

constexpr Placement kMarkPos = {1, 0, -10, 10, 0, 0};
constexpr Placement kSaleBadgePos = {0.5, 1,   0,
                                     6,   0.5, 0};  // Under the caption, which ends at the screen's edge.

struct Mark {
    const char* key;  // In the button's anydata.
    const char* picture;
    void (*animate)(const Ref<UISprite>& mark);
};

constexpr Mark kVirus = {"virusmark", "icon_virus", nullptr};
constexpr Mark kMail = {"pochta_mark", "icon_gok",
                        [](const Ref<UISprite>& mark) { BasicAnims::decorateWithUpDown(mark, 1, 0, -6); }};
constexpr Mark kDone = {"doneqq", "icon_gok", &startWaving};

Ref<UIButton> buttonTagged(std::string_view tag) {
    return UIDialogUtil::getContainer(tag).as<UIButton>();
}

// The condition is asked only when the button is there, since this runs at every counted event of a battle.
void updateMark(std::string_view tag, const Mark& mark, const std::function<bool()>& is_due) {
    const Ref<UIButton> button = buttonTagged(tag);
    if (!button || !button->bg_image) return;
    const Ref<UISprite> shown = button->anydata[mark.key].object<UISprite>();
    if (!is_due()) {
        UISprite::unchild(shown);
        button->anydata.erase(mark.key);
    } else if (!shown) {
        const Ref<UISprite> picture = UISprite::wrapAround(mark.picture, 0, 0, 0.5, 0.5);
        // The mark overhangs the corner, and must not widen what the button is laid out by.
        button->bg_image->freezeDimensions(button->bg_image->ww(), button->bg_image->hh());
        button->bg_image->addChildAlignedA(picture, kMarkPos);
        button->anydata.set(mark.key, picture);
        if (mark.animate) mark.animate(picture);
    }
}

void updateSaleBadge(const TUser* user) {
    const Ref<UIButton> button = buttonTagged(MainCity::kSaleButtonTag);
    if (!button) return;
    const int crystals = CrystalSale::calcOmbTotalForOchist(user).total_real;
    button->addInfomark(
        crystals > 0 ? UIHinting::constructSkillIcon("money_real", std::to_string(crystals)) : nullptr,
        kSaleBadgePos);
}

bool hasFinishedQuest() {
    const auto quests = GameQuests::getUserActiveQuests(true);
    return std::any_of(quests.begin(), quests.end(), [](const GameQuests::QuestView& quest) {
        return quest.state == GameQuests::QUESTSTATE_DONE_SUCCESS;
    });
}

}  // namespace

void GameQuests::UpdateQQInfo(TUser* user) {
    const bool is_current = GameDBv3::isCurrentUser(user);
    const auto has_virus = [user] { return !BuildstRoom::isUserBuildingWithVirus(user).isNil(); };
    updateMark(BuildstRoom::kVirusButtonTag, kVirus, has_virus);
    updateMark(UFriends::kMailButtonTag, kMail, [=] { return is_current && !user->pochta.empty(); });
    if (!is_current) return;

    for (const char* tag : {MainCity::kClanButtonTag, MainCity::kSaleButtonTag, MainCity::kShopButtonTag})
        updateMark(tag, kVirus, has_virus);
    updateSaleBadge(user);
    updateMark(MainCity::kQuestsButtonTag, kDone, hasFinishedQuest);
    updateMark(BuildstRoom::kWorkshopButtonTag, kDone,
               [user] { return MstrsRoom::getReadyCollection(user).complete; });
    StationRoom::updateStorylineBt();
}

}  // namespace apsis
