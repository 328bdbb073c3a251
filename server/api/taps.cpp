// The two item taps.
#include "server/api/goods.h"
#include "server/features.h"
#include "server/world.h"

namespace apsis::server {

void installTaps(World& world) {
    world.commands["artk_tap"] = [](Call& call) {
        // A missing count means one. The stacks that the tap returns become the answer.
        const auto stacks =
            tapArtikul(call.world, call.player, call.name("artk_idd"), call.data["artk_cnt"].intOr(1));
        return Value::record({{"artf_ids", Value::listOf(stacks)}});
    };
    world.commands["artf_tap"] = [](Call& call) {
        // One is the default here too, but the empty value leaves the client only the record that
        // runCommand makes of it.
        tapArtifact(call.world, call.player, call.name("artf_idd"), call.data["artf_cnt"].intOr(1));
        return Value();
    };
}

}  // namespace apsis::server
