// The fitting room, where capsules get their camouflage and mechanics their training.
#pragma once

#include "data/game_db.h"
#include "display/sprite.h"

namespace apsis {

class ZmodRoom : public UISprite {
public:
    // The camouflage in use, or null. A null `user` is the current player.
    static Ref<TArtifact> getKamufArtf(TUser* user = nullptr);
    // The owned mechanic, else the default one.
    static TArtikul* getActiveMehanArtk(const TUser* user = nullptr);
};

}  // namespace apsis
