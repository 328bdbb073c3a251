// What is laid over a capsule: the badges of its effects, and the glints of whatever shines near by.

#include "anim/basic_anims.h"
#include "game/battle/participant/aim_control.h"
#include "game/battle/participant/capsule_look.h"
#include "game/battle/participant/pictures.h"
#include "ui/dialog_util.h"

namespace apsis {

namespace {

constexpr std::array<const char*, 2> kBadgeKinds = {":cap_icon", ":cap_icon2"};
// Nearer lights are skipped. One at the very centre would have no direction to turn a glint to.
constexpr double kNearestLight = 10;

// An animated badge is preferred, and a still picture is the fallback. The tag is what
// addRemovePlayerCbEffectVisual later finds the badge by.
void addBadge(const Ref<UISprite>& holder, const std::string& url, const std::string& tag) {
    if (!holder) return;
    Ref<UISprite> badge = BattleItemPlayer::constructAnimSprite(url, true);
    if (!badge) badge = centredPicture(url);
    badge->setScale(MainBattle::fcb_capscale);
    UIDialogUtil::tagContainer(addAt(holder, badge), tag);
}

}  // namespace

bool CapsuleLook::addRemovePlayerCbEffectVisual(const std::string& effect, bool add, bool mainly) {
    if (!owner_.inPlay() || effect.empty()) return false;
    const int turn = owner_.field().combat_sturn;
    // Sets until when the cursor may show badges too. On turn 5 an effect with 2 turns gives 8, so
    // calls without `mainly` pass through turn 8 and fail from turn 9. Removal gives 6 and clears
    // the name.
    if (mainly) {
        const int turns = add ? owner_.abilities()["turns_" + effect].intOr(0) : 0;
        player_targa_lastbuff_tturn_ = turn + 1.0 + turns;
        player_targa_lastbuff = add ? effect : "";
    } else if (!player_targa || player_targa_lastbuff_tturn_ < turn) {
        return false;
    }

    bool has_badge = false;
    for (const char* kind : kBadgeKinds) {
        const std::string url = battlePictureUrl(effect + kind);
        if (url.empty()) continue;
        has_badge = true;
        // Removal goes by this tag, not by the holder, so it need not know whether the badge sits
        // on the capsule or on the cursor.
        const std::string tag = "cb_" + owner_.id() + effect + kind;
        if (add) {
            addBadge(mainly ? player_capbuts : owner_.aim().cursor(), url, tag);
        } else {
            for (const Ref<UISprite>& badge : UIDialogUtil::getContainers(tag))
                BasicAnims::unchildByAlpha(badge);
        }
    }
    return has_badge;
}

// Glint sprites are reused from call to call: the first `shown` entries are set anew, more are
// made on demand, and the surplus is dropped from the back. An empty list therefore clears them.
void CapsuleLook::updateBulletsBlicks(const std::vector<Ref<UISprite>>& lights) {
    if (!owner_.inPlay() || !player_blicks_bg) return;
    const double range = battleLayout().player_blick_dist;
    std::size_t shown = 0;
    for (const Ref<UISprite>& light : lights) {
        const Point toward = light->position() - owner_.position();
        const double length = toward.length();
        if (length <= kNearestLight || length >= range) continue;
        if (shown == active_bblicks_.size())
            active_bblicks_.push_back(
                addAt(player_blicks_bg, centredPicture(battlePictureUrl("effect_bliks"))));
        UISprite& glint = *active_bblicks_[shown++];
        // Nearer lights shine stronger: with a range of 200, a light at 50 gives 0.75. The strict
        // check against the range above keeps this over 0.
        glint.setAlpha(1 - length / range);
        glint.setRotation(toward.angle());
    }
    for (; active_bblicks_.size() > shown; active_bblicks_.pop_back())
        UISprite::unchild(active_bblicks_.back());
}

}  // namespace apsis
