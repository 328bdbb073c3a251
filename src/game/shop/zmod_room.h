// The room of one capsule. In fitting mode it takes an extra weapon and a camouflage; in mechanic mode
// mechanics are hired and trained. The rest of the game learns here what a player has fitted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/game_db.h"
#include "display/sprite.h"
#include "display/state_man.h"

namespace apsis {

class UFriends;
class UInfo;
struct CapsuleAbilities;

class ZmodRoom : public UISprite {
public:
    // The parameters' `extra` is {capsule_id, mehanik_mod}.
    static bool stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params);
    static std::vector<std::string> stateAssetsList(TransitionParams& params);

    // The camouflage in use, or null; one that is gone gives way to the newest. A null `user` is the current
    // player.
    static Ref<TArtifact> getKamufArtf(TUser* user = nullptr);
    // Null takes the camouflage off.
    static void setKamufArtf(TUser* user, std::optional<int> artifact_id);
    // The owned mechanic, else the default one.
    static TArtikul* getActiveMehanArtk(const TUser* user = nullptr);

    explicit ZmodRoom(const TransitionParams& params);
    ~ZmodRoom() override;

    // A reset also rebuilds the capsule's picture.
    void updateView(bool reset);
    // Raises "krit_levels" or "uvor_levels" by a step, for key items.
    void doMehanLevelUp(const Ref<TArtifact>& mechanic, const std::string& meh_param);

    TUser* const currentUser;
    const int capsule_id;
    bool mehanik_mod;
    int active_slot_num = -1;  // The page of the mechanics' overview; -1 for none.
    bool force_overview_mehan = false;
    Ref<UFriends> uiFriends;
    Ref<UInfo> uiUserInfo;

private:
    void pointAtHelp() const;
    void updateCapsulePicture(const CapsuleAbilities& fitted, bool reset);
    // A card with the mechanic and with the pilot in this capsule's spacesuit, who bobs by that much.
    Ref<UISprite> constructPilotCard(const TArtikul* mechanic, double bob) const;
    void setMechanicMode(bool on);

    // fitting/fitting_view.cpp
    void updateViewZmod(UISprite& view, const CapsuleAbilities& fitted);

    // fitting/mechanic_view.cpp
    void updateViewMehanic(UISprite& view, const Ref<TArtifact>& hired);
    void addOverview(UISprite& view, const Ref<TArtifact>& hired);
    Ref<UISprite> constructOverviewButton(const TArtikul& mechanic, bool is_hired);
    void addLevels(UISprite& view, const Ref<TArtifact>& hired);
    void hire(const TArtikul& mechanic);

    Ref<UISprite> zmod_fg_;
    Ref<UISprite> content_;
    Ref<UISprite> content2_;    // The capsule's picture,
    int shown_camouflage_ = 0;  // and the artifact id of what it wears.
};

}  // namespace apsis
