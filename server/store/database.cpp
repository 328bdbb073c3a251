#include "server/store/database.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

namespace apsis::server {
namespace {

// "APS1" marks a file as ours, with this layout. A pragma takes no bound value, so the statement that sets
// it must have the number in its literal.
#define APSIS_APPLICATION_ID "1095783217"
constexpr char kApplicationId[] = APSIS_APPLICATION_ID;

constexpr Database::Sql kSchema[] = {
    "PRAGMA application_id = " APSIS_APPLICATION_ID,
    "CREATE TABLE IF NOT EXISTS players"
    " (uid TEXT PRIMARY KEY, experience INTEGER NOT NULL, record TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS players_by_experience ON players (experience DESC, uid)",
    // An older index of nicks, by their lower case alone.
    "DROP TABLE IF EXISTS nicks",
    "CREATE TABLE IF NOT EXISTS names (kind TEXT NOT NULL, holder TEXT NOT NULL, by_case TEXT NOT NULL,"
    " by_look TEXT NOT NULL, PRIMARY KEY (kind, holder))",
    "CREATE INDEX IF NOT EXISTS names_by_case ON names (kind, by_case)",
    "CREATE INDEX IF NOT EXISTS names_by_look ON names (kind, by_look)",
    "CREATE TABLE IF NOT EXISTS name_rules (rules TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS documents"
    " (kind TEXT, key TEXT, record TEXT NOT NULL, PRIMARY KEY (kind, key))",
    "CREATE TABLE IF NOT EXISTS batches (uid TEXT PRIMARY KEY, state TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS channel_keys"
    " (uid TEXT PRIMARY KEY, host_id TEXT NOT NULL, digest TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS journal (id INTEGER PRIMARY KEY, kind TEXT NOT NULL, record TEXT NOT NULL)",
};

constexpr char kInMemory[] = ":memory:";
// SQLite names its journal after the file, and makes it with the file's own permissions.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// SQLite would make a new file readable by every user of the machine, as the umask allows.
void createOwnersOnly(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file >= 0) ::close(file);
}

// A file from before the server kept its records to itself, with its journal.
void keepToOwner(const std::string& path) {
    namespace fs = std::filesystem;
    constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
    std::error_code ignored;
    fs::permissions(path, kOwnerOnly, ignored);
    for (const char* suffix : kJournalSuffixes) {
        if (fs::exists(path + suffix, ignored)) fs::permissions(path + suffix, kOwnerOnly, ignored);
    }
}

int bind(sqlite3_stmt* statement, int index, const Database::Parameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter)) {
        return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    return sqlite3_bind_int64(statement, index, std::get<std::int64_t>(parameter));
}

}  // namespace

void Database::Closer::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const std::string& path) : path_(path) {
    const bool is_file = path != kInMemory;
    if (is_file) createOwnersOnly(path);
    sqlite3* connection = nullptr;
    const int outcome = sqlite3_open(path.c_str(), &connection);
    connection_.reset(connection);
    if (outcome != SQLITE_OK) fail();

    run("PRAGMA locking_mode = EXCLUSIVE");
    checkFile();
    if (is_file) keepToOwner(path);
    // With a write-ahead log, a commit outlives the process without waiting for the disk.
    run("PRAGMA journal_mode = WAL");
    run("PRAGMA synchronous = NORMAL");
    run("BEGIN IMMEDIATE");
    for (const Sql sql : kSchema) run(sql);
    run("COMMIT");
}

void Database::checkFile() {
    if (run("PRAGMA quick_check(1)").at(0) != "ok") throw DatabaseError(path_ + ": the database is damaged");
    const bool is_new = run("SELECT name FROM sqlite_master").empty();
    if (!is_new && run("PRAGMA application_id").at(0) != kApplicationId) {
        throw DatabaseError(path_ + ": the database is another program's");
    }
}

std::vector<std::string> Database::run(Sql sql, Parameters parameters) {
    sqlite3_stmt* statement = prepared(sql);
    sqlite3_reset(statement);
    int index = 0;
    for (const Parameter& parameter : parameters) {
        if (bind(statement, ++index, parameter) != SQLITE_OK) fail();
    }

    std::vector<std::string> column;
    for (int outcome; (outcome = sqlite3_step(statement)) != SQLITE_DONE;) {
        if (outcome != SQLITE_ROW) fail();
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        column.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    return column;
}

void Database::rollBack() noexcept {
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Database::isInTransaction() const {
    return sqlite3_get_autocommit(connection_.get()) == 0;
}

sqlite3_stmt* Database::prepared(Sql sql) {
    auto& slot = statements_[sql.text];
    if (!slot) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection_.get(), sql.text, -1, &statement, nullptr) != SQLITE_OK) fail();
        slot.reset(statement);
    }
    return slot.get();
}

void Database::fail() const {
    throw DatabaseError(fmt::format("{}: {}", path_, sqlite3_errmsg(connection_.get())));
}

}  // namespace apsis::server
