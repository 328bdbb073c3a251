// Energy and experience, which the client owns and has to prove. Each setter leaves a digest of its value,
// so one that was changed in memory behind the setters no longer fits its signature.
#include <optional>

#include "base/number.h"
#include "core/configs.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/settings.h"
#include "core/zun.h"
#include "data/command_signature.h"
#include "data/game_db.h"

namespace apsis {
namespace {

std::optional<std::string> energy_digest;
std::optional<std::string> experience_digest;

// Brings one field of a command up to date, and gives its proof; nothing when the command lacks the field.
std::string prove(const Value& fields, std::string_view name, int value,
                  const std::optional<std::string>& digest) {
    if (zun::isNone(fields[name])) return {};
    fields.set(name, std::to_string(value));
    return digest.value_or(settings().digest_placeholder);
}

}  // namespace

void ServerProps::setUserEnergy(TUser* user, double abdsval, bool rawset) {
    user = GameDBv3::userOrCurrent(user);
    if (!user) return;
    user->energy = abdsval;

    if (!GameDBv3::isCurrentUser(user)) return;
    if (!rawset) user->srvfield_energy_ms.touch();
    energy_digest = energyDigest(toInt(abdsval));
}

void ServerProps::setUserExp(TUser* user, double abdsval, bool rawset) {
    user = GameDBv3::userOrCurrent(user);
    if (!user) return;
    user->expirience = toInt(abdsval);

    if (!GameDBv3::isCurrentUser(user)) return;
    if (!rawset) user->srvfield_exp_ms.touch();
    experience_digest = experienceDigest(user->expirience);
}

void ServerProps::incUserEnergy(TUser* user, double relval) {
    if (zunConfigs::IS_DEBUG && relval < 0) {
        zunMixins::LOG("GLOBAL_DEBUGMODE: skipping energy change");
        return;
    }
    user = GameDBv3::userOrCurrent(user);
    if (user) setUserEnergy(user, user->energy + relval);
}

void ServerProps::incUserExp(TUser* user, double relval) {
    user = GameDBv3::userOrCurrent(user);
    if (user) setUserExp(user, user->expirience + relval);
}

std::string ServerProps::protectSrvParams(const TUser* user, std::string_view srv_command,
                                          const Value& srv_params) {
    user = GameDBv3::userOrCurrent(user);

    // Nobody signs for another player: the noise makes sure that the server refuses.
    std::string proofs = GameDBv3::isCurrentUser(user) ? "" : numberToText(zunNumberUtil::randomFloat());
    if (user) {
        const Value fields = srv_params["fields"];
        proofs += prove(fields, "u_energy", toInt(user->energy), energy_digest);
        proofs += prove(fields, "u_exp", user->expirience, experience_digest);
    }
    return commandSignature(srv_command, proofs, srv_params);
}

}  // namespace apsis
