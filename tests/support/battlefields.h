// The built battlefields, and bots to put on them.
#pragma once

#include <filesystem>
#include <string>

#include "base/json.h"
#include "platform/files.h"
#include "server/battle/sim/battle.h"

namespace apsis::server {

// The macro must expand to a string literal, since it is joined to the next one at compile time.
inline const std::filesystem::path kFieldsFolder = APSIS_CONTENT_DIR "/server/fields";

// Takes the name without its extension. The field must exist, because the result of the read is
// dereferenced unchecked.
inline Value builtField(const std::string& name) {
    return parseJson(*readWholeFile(kFieldsFolder / (name + ".json")));
}

// Abilities with so many shots of every weapon.
inline Value fullArsenal(int health, int shots) {
    const Value abilities = Value::record({{"health", health}, {"krit", 15}, {"uvor", 15}});
    for (const Weapon& weapon : installableWeapons()) abilities.set(weapon.name, shots);
    return abilities;
}

inline BattleSetup fourArmedBots(const Value& blocks, std::uint64_t seed) {
    BattleSetup setup = {.blocks = blocks,
                         .bonuses = {"800|apply", "801|apply", "802|apply"},
                         .crystals = {"100|loot", "101|loot"},
                         .fighters = {},
                         .seed = seed};
    // Names count up from the bots already added, so skill 0.3 goes to "#bot#0" and 0.9 to
    // "#bot#3". Each reference is used only until the next bot is added, which may move the
    // earlier ones.
    for (const double skill : {0.3, 0.5, 0.7, 0.9}) {
        Fighter& bot =
            setup.fighters.emplace_back("#bot#" + std::to_string(setup.fighters.size()), fullArsenal(120, 2));
        bot.pilot = Pilot{.skill = skill};
        bot.emergency_help = Boost{"cb_repair"};
    }
    return setup;
}

}  // namespace apsis::server
