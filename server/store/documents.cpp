/*
 * Documents are parsed once into `loaded_`, where later calls find the same record, and
 * writeBack() stores those whose text has changed. It leaves `loaded_` as it is, so forget() has
 * to be called before records are to be read from the database afresh. The journal goes straight
 * to its table.
 */
#include "server/store/documents.h"

#include "base/json.h"
#include "server/store/database.h"

namespace apsis::server {
namespace {

constexpr std::int64_t kJournalLength = 2000;

}  // namespace

Value Documents::open(std::string_view kind, std::string_view key) {
    const std::pair<std::string, std::string> name(kind, key);
    auto found = loaded_.find(name);
    if (found == loaded_.end()) {
        const auto rows = database_.run("SELECT record FROM documents WHERE kind = ? AND key = ?",
                                        {name.first, name.second});
        // A document that does not exist opens as an empty record, and no row is made for it here.
        const std::string stored = rows.empty() ? "{}" : rows[0];
        found = loaded_.emplace(name, Loaded{parseJson(stored), stored}).first;
    }
    return found->second.record;
}

std::vector<std::string> Documents::keys(std::string_view kind) {
    return database_.run("SELECT key FROM documents WHERE kind = ? ORDER BY key", {std::string(kind)});
}

bool Documents::anyHas(std::string_view kind, std::string_view field) {
    // A field that holds a JSON null counts as absent, since json_extract gives NULL for it too.
    return !database_
                .run("SELECT 1 FROM documents WHERE kind = ? AND json_extract(record, ?) IS NOT NULL LIMIT 1",
                     {std::string(kind), "$." + std::string(field)})
                .empty();
}

void Documents::appendToJournal(std::string_view kind, const Value& record) {
    database_.run("INSERT INTO journal (kind, record) VALUES (?, ?)", {std::string(kind), toJson(record)});
    // This has to follow the insert, whose id it counts from: after id 2005, those up to 5 go and
    // 2000 stay. The ids are shared by the kinds, so a busy kind pushes out the entries of a quiet
    // one.
    database_.run("DELETE FROM journal WHERE id <= last_insert_rowid() - ?", {kJournalLength});
}

std::vector<Value> Documents::journal(std::string_view kind) {
    std::vector<Value> records;
    for (const std::string& text :
         database_.run("SELECT record FROM journal WHERE kind = ? ORDER BY id", {std::string(kind)})) {
        records.push_back(parseJson(text));
    }
    return records;
}

void Documents::writeBack() {
    for (const auto& [name, loaded] : loaded_) {
        const std::string text = toJson(loaded.record);
        if (text == loaded.stored) continue;
        // Emptying a record is how a document is deleted.
        if (loaded.record.empty()) {
            database_.run("DELETE FROM documents WHERE kind = ? AND key = ?", {name.first, name.second});
        } else {
            database_.run("REPLACE INTO documents (kind, key, record) VALUES (?, ?, ?)",
                          {name.first, name.second, text});
        }
    }
}

}  // namespace apsis::server
