/*
 * Builds one MD5 digest from the command, the proofs, a marker from the settings and a repeatable
 * text of the data. The check derives the proofs again from the data's `fields` and compares the
 * digests.
 */
#include "data/command_signature.h"

#include "base/json.h"
#include "core/md5.h"
#include "core/object_util.h"
#include "core/settings.h"
#include "core/zun.h"

namespace apsis {

std::string energyDigest(int energy) {
    return zunMd5::hex_md5(settings().energy_marker + std::to_string(energy));
}

std::string experienceDigest(int experience) {
    return zunMd5::hex_md5(settings().experience_marker + std::to_string(experience));
}

std::string commandSignature(std::string_view command, std::string_view proofs, const Value& data) {
    // JSON drops missing fields and turns NaN into null. The server can only check what reaches it.
    const Value as_received = parseJson(toJson(data));

    // The order of these four parts belongs to the signature, so both sides must change together.
    std::string text(command);
    text += proofs;
    text += settings().signature_marker;
    text += zunObjectUtil::stableRepr(as_received);
    return zunMd5::hex_md5(text);
}

bool isSignatureValid(std::string_view command, const Value& data, std::string_view signature) {
    const Value fields = data["fields"];
    std::string proofs;
    // An energy of 0 still adds its digest; only a missing one adds nothing.
    if (!zun::isNone(fields["u_energy"])) proofs += energyDigest(fields["u_energy"].toInt());
    if (!zun::isNone(fields["u_exp"])) proofs += experienceDigest(fields["u_exp"].toInt());
    return commandSignature(command, proofs, data) == signature;
}

}  // namespace apsis
