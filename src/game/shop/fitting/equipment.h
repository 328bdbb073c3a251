// The selectors in which a capsule's extra weapon and camouflage are bought, swapped and taken off.
#pragma once

#include "data/artifact.h"

namespace apsis {

class ZmodRoom;

// `fitted` is what the capsule has now, or null.
void openWeaponSelector(const Ref<TArtifact>& fitted);
void openCamouflageSelector(ZmodRoom& room, const Ref<TArtifact>& fitted);

}  // namespace apsis
