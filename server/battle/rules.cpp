/*
 * Layers a queue's rules out of the shared configuration and draws a battlefield from them, either
 * given in place as a list of blocks or named as a file.
 */
#include "server/battle/rules.h"

#include "base/json.h"
#include "platform/files.h"
#include "server/api/users.h"
#include "server/world.h"

namespace apsis::server {

Value rulesOfQueue(const World& world, std::string_view queue) {
    const Value all = world.config["srv_battles"];
    if (!all["queues"].has(queue)) return {};
    // Copied because applyChanges writes into its first argument; otherwise one queue's changes
    // would leak into "common". Later layers win.
    const Value rules = all["common"].shallowCopy();
    applyChanges(rules, all["queues"][queue]);
    applyChanges(rules, world.config["srv_battle_staging"]);
    return rules;
}

Value drawField(World& world, const Value& rules) {
    const Value fields = rules["fields"];
    // Drawn from the world's generator, so the rules' "seed" does not settle the choice between
    // several fields.
    const Value field = fields[world.random.integer(0, static_cast<int>(fields.size()) - 1)];
    if (field.isList()) return field;

    const auto path = world.options.content_folder / "server" / "fields" / (field.textOr() + ".json");
    const Expected<std::string> text = readWholeFile(path);
    if (!text) throw std::runtime_error(path.string() + ": the battlefield is missing");
    return parseJson(*text);
}

}  // namespace apsis::server
