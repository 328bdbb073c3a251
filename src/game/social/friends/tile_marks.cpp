/*
 * Lays small marks around a player's picture and finds them again when that player's state
 * changes. Attaching builds the marks once, keeps them as an attachment of the tile and tags the
 * tile by user key; the updates go through the tiles with that tag, so one player may have
 * several. The presence marks stay and only change visibility, whereas the rivalry layer is
 * emptied and rebuilt at each update.
 */
#include "game/social/friends/tile_marks.h"

#include <algorithm>

#include "data/artikul.h"
#include "game/battle/battle_item_player.h"
#include "game/social/chat_presence.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

constexpr int kLongestRow = 5;
constexpr int kHighestBadge = 3;
constexpr double kCamouflageScale = 0.45;
constexpr double kCamouflagedAlpha = 0.3;

// A mark's centre, from that of the picture, and its width. In a row each next one stands `step` further.
struct MarkLook {
    Point at;
    double width;
    double step = 0;
};

constexpr MarkLook kOnline = {{27, 26}, 18};
constexpr MarkLook kBusy = {{28, 6}, 20};
constexpr MarkLook kWatched = {{-27, 2}, 24};
constexpr MarkLook kKills = {{-26, 24}, 18, 8};
constexpr MarkLook kBounty = {{-28, -27}, 18, 6};
// The badge lies in a corner of its picture.
constexpr MarkLook kStreak = {{4, -32}, 70};

// Hangs on the tile as an attachment, so an update can reach the marks knowing nothing but the
// user key.
struct Marks {
    Ref<UISprite> ua_ppic;
    Ref<UISprite> online_status_spr;
    Ref<UISprite> inboy_status_spr;
    Ref<UISprite> rivalry;
};

// Attaching and updating must build the same tag, or the updates would miss the tile.
std::string tileTag(const std::string& user_key) {
    return "useravat_" + user_key;
}

// Scales by width, and the height follows: a picture 36 wide with a look of 18 gets 0.5. A missing
// picture yields a detached empty sprite, so callers can set its visibility without a null test.
Ref<UISprite> addMark(UISprite& holder, const std::string& picture, const MarkLook& look, int place = 0) {
    const Ref<UISprite> mark = UISprite::wrapAround(picture, 0, 0, 0.5, 0.5);
    if (!mark) return UISprite::create();
    mark->setScale(look.width / mark->ww());
    mark->setPosition(look.at.x + place * look.step, look.at.y);
    holder.addChild(mark);
    return mark;
}

// With kKills a count of 9 draws five marks, at x -26, -18, -10, -2 and 6. A count of zero or less
// draws none.
void addRow(UISprite& holder, const std::string& picture, const MarkLook& look, int count) {
    for (int place = 0; place < std::min(count, kLongestRow); ++place) addMark(holder, picture, look, place);
}

// The layer is emptied first, or each update would pile its marks on the last one's.
void showRivalry(const Marks& marks, const RivalryMarks& rivalry) {
    UISprite& layer = *marks.rivalry;
    while (Node* old = layer.childAt(0)) UISprite::unchild(old);

    const TArtikul* camouflage = TArtikul::artReestrGet(rivalry.camouflage_id);
    // The 1 matters as much as the fade: it brings the picture back once the camouflage is gone.
    marks.ua_ppic->setAlpha(camouflage ? kCamouflagedAlpha : 1);
    if (camouflage) {
        const Ref<UISprite> cover = BattleItemPlayer::constructKamuUI(camouflage, true);
        cover->setScale(kCamouflageScale);
        layer.addChild(cover);
    }
    if (rivalry.watched) addMark(layer, "icon_attention", kWatched);
    addRow(layer, "skill_killer", kKills, rivalry.kills);
    addRow(layer, "money_game", kBounty, rivalry.bounty);
    if (rivalry.streak > 0) {
        // Streaks of 1 and 2 have their own badges; 3 and above share badge_killer3.
        addMark(layer, "badge_killer" + std::to_string(std::min(rivalry.streak, kHighestBadge)), kStreak);
    }
}

}  // namespace

void TileMarks::attach(const Ref<UISprite>& tile, const Ref<UISprite>& picture, const std::string& user_key) {
    // Stands at the picture's centre, which makes the offsets of the looks relative to it.
    const Ref<UISprite> around = UISprite::create();
    around->setPosition(picture->center_x(), picture->center_y());
    tile->addChild(around);

    Marks& marks = tile->attachment<Marks>();
    marks.ua_ppic = picture;
    marks.rivalry = UISprite::create();
    around->addChild(marks.rivalry);
    marks.online_status_spr = addMark(*around, "friend_online", kOnline);
    marks.inboy_status_spr = addMark(*around, "skill_wait", kBusy);
    UIDialogUtil::tagContainer(tile, tileTag(user_key));
    // Comes last, as it finds the tile by its tag and uses the marks stored above. The rivalry
    // layer stays empty until updateRivalry is called.
    updatePresence(user_key);
}

void TileMarks::updatePresence(const std::string& user_key) {
    for (const Ref<UISprite>& tile : UIDialogUtil::getContainers(tileTag(user_key))) {
        if (const Marks* marks = tile->findAttachment<Marks>()) {
            marks->online_status_spr->setVisible(ChatPresence::isUserOnline(user_key));
            marks->inboy_status_spr->setVisible(ChatPresence::isUserBusy(user_key));
        }
    }
}

void TileMarks::updateRivalry(const std::string& user_key, const RivalryMarks& rivalry) {
    for (const Ref<UISprite>& tile : UIDialogUtil::getContainers(tileTag(user_key))) {
        if (const Marks* marks = tile->findAttachment<Marks>()) showRivalry(*marks, rivalry);
    }
}

}  // namespace apsis
