#include "game/shop/magaz.h"
#include "game/shop/zmod_room.h"

namespace apsis {

Ref<TArtifact> ZmodRoom::getKamufArtf(TUser*) {
    return nullptr;
}
TArtikul* ZmodRoom::getActiveMehanArtk(const TUser*) {
    return nullptr;
}
void Magaz::closeMagaz() {}

}  // namespace apsis
