/*
 * Names are stored as the two keys that nameKeys() makes, and a search compares keys, not
 * spellings. Nothing here stops two holders from having the same name: hold() does not look for
 * others, so a caller that wants names unique asks holders() first.
 */
#include "server/store/names.h"

#include "server/store/database.h"
#include "server/store/name_keys.h"

namespace apsis::server {

Names::Names(Database& database) : database_(database) {
    if (database_.run("SELECT rules FROM name_rules") == std::vector{nameKeyRules()}) return;
    // Keys of other rules find nothing. The features key their names again when they start.
    database_.run("BEGIN");
    // The old keys and the old rules go in one transaction, so that a start cut short leaves the
    // old rules in place and the next one does this again.
    database_.run("DELETE FROM names");
    database_.run("DELETE FROM name_rules");
    database_.run("INSERT INTO name_rules (rules) VALUES (?)", {nameKeyRules()});
    database_.run("COMMIT");
}

std::vector<std::string> Names::holders(std::string_view kind, std::string_view name) {
    const NameKeys keys = nameKeys(name);
    // A blank name has empty keys and matches nobody; hold() drops the holder's row for it.
    if (keys.by_case.empty()) return {};
    return database_.run("SELECT holder FROM names WHERE kind = ? AND (by_case = ? OR by_look = ?)",
                         {std::string(kind), keys.by_case, keys.by_look});
}

void Names::hold(std::string_view kind, const std::string& holder, std::string_view name) {
    const NameKeys keys = nameKeys(name);
    if (keys.by_case.empty()) {
        database_.run("DELETE FROM names WHERE kind = ? AND holder = ?", {std::string(kind), holder});
        return;
    }
    database_.run("REPLACE INTO names (kind, holder, by_case, by_look) VALUES (?, ?, ?, ?)",
                  {std::string(kind), holder, keys.by_case, keys.by_look});
}

std::vector<std::string> Names::indexed(std::string_view kind) {
    return database_.run("SELECT holder FROM names WHERE kind = ?", {std::string(kind)});
}

}  // namespace apsis::server
