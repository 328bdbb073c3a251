/*
 * Builds the state that the server's features share and runs their changes to records inside
 * database transactions. Changes gather in the loaded players and documents, are written back just
 * before a commit or a savepoint, and the loaded records are then dropped. Timed jobs take the
 * same path, one transaction each. Channel names are traced to a host and a uid by their prefix.
 */
#include "server/world.h"

#include <fmt/format.h>

#include "base/json.h"
#include "platform/files.h"
#include "server/host_list.h"
#include "server/secrets.h"

namespace apsis::server {
namespace {

// An unreadable file, broken JSON and JSON that is not a record all become a value that fails the
// one check below.
Value readConfig(const std::filesystem::path& content_folder) {
    const std::filesystem::path path = content_folder / "server" / "config.json";
    const Expected<std::string> text = readWholeFile(path);
    const Value record = text ? tryParseJson(*text).value_or(Value()) : Value();
    if (!record.isRecord())
        throw std::runtime_error(path.string() + ": the configuration is missing or damaged");
    return record;
}

}  // namespace

// Members are built in the order of their declaration, not of this list: `database_` must read
// `given` before `options` moves it away, and `config`, `random` and `handed_over` read `options`
// after that.
World::World(Options given)
    : database_(given.database),
      options(std::move(given)),
      config(readConfig(options.content_folder)),
      random(options.seed),
      handed_over(options.handed_over.begin(), options.handed_over.end()) {
    // Entries given in the options win over those of the file with the same key.
    for (const auto& [key, value] : options.config.entries()) config.set(key, value);
    // Devices and browsers prove themselves with what was digested under the secrets' key.
    loadSecrets(options.database,
                documents.anyHas("device", "proof") || documents.anyHas("browser", "proof"));
}

void World::transact(const std::function<void()>& work) {
    // A nested call has no undo of its own: if its exception is caught further out, what it
    // changed stays in the outer transaction.
    if (in_transaction_) return work();

    // Needed on success and failure alike: after a failure the loaded records still hold changes
    // that the database has undone.
    const auto end = [&] {
        players.forget();
        documents.forget();
        in_transaction_ = false;
    };
    try {
        in_transaction_ = true;
        database_.run("BEGIN");
        work();
        // `work` may have caught a database error that ended the transaction. Without this check
        // the write-backs would run outside it and could no longer be undone together.
        requireTransaction();
        players.writeBack(now());
        documents.writeBack();
        database_.run("COMMIT");
    } catch (...) {
        database_.rollBack();
        end();
        throw;
    }
    end();
}

void World::transactPart(const std::function<void()>& work) {
    if (!in_transaction_) return transact(work);

    requireTransaction();
    // The savepoint holds what the transaction has changed so far. The part reads its records anew, as a
    // transaction of its own would, so that it costs what one would and an undoing leaves no stale copy.
    players.writeBack(now());
    documents.writeBack();
    players.forget();
    documents.forget();
    database_.run("SAVEPOINT part");
    try {
        work();
    } catch (...) {
        players.forget();
        documents.forget();
        database_.run("ROLLBACK TO part");
        // Rolling back to a savepoint undoes the changes but keeps the savepoint itself, so it
        // must still be released.
        database_.run("RELEASE part");
        throw;
    }
    // What the part changed may still be only in the loaded records; the outer transaction writes
    // it back at its end or before its next part.
    database_.run("RELEASE part");
}

void World::requireTransaction() const {
    if (!database_.isInTransaction()) throw DatabaseError("the database has rolled the transaction back");
}

void World::after(std::int64_t delay_ms, Job job) {
    timers_.emplace(tickMs() + delay_ms, Timer{std::move(job), std::nullopt});
}

void World::every(std::int64_t period_ms, Job job) {
    timers_.emplace(tickMs() + period_ms, Timer{std::move(job), period_ms});
}

void World::runDueJobs() {
    // Taken out first, so that what the jobs schedule waits for the next tick.
    std::vector<Timer> due;
    while (!timers_.empty() && timers_.begin()->first <= tickMs()) {
        // Entries leave in order of their due tick, and those due at the same tick in the order in
        // which they were scheduled.
        due.push_back(std::move(timers_.extract(timers_.begin()).mapped()));
    }
    for (Timer& timer : due) {
        try {
            // A job that throws loses only its own changes; the fault is reported and the
            // remaining jobs still run.
            transact([&] { timer.job(*this); });
        } catch (const std::exception& error) {
            report(error.what());
        }
        // The next period counts from after the run, failed or not: a job of period 1000 that
        // finishes at tick 5040 is due at 6040.
        if (timer.period_ms) every(*timer.period_ms, std::move(timer.job));
    }
}

std::optional<std::pair<std::string_view, std::string_view>> World::hostAndUidOf(
    std::string_view channel) const {
    for (const Host& host : kHosts) {
        // An empty uid yields just the host's part of the name. The uid returned is a view into
        // `channel`, so it lasts no longer than the caller's text.
        const std::string prefix = channelOf(host.id, "");
        if (channel.starts_with(prefix)) return std::pair(host.id, channel.substr(prefix.size()));
    }
    return std::nullopt;
}

Player* World::playerOfChannel(std::string_view channel) {
    const auto owner = hostAndUidOf(channel);
    Player* player = owner ? players.find(owner->second) : nullptr;
    // The lookup goes by uid alone, so a player found under another host must be turned away here.
    return player && player->host_id == owner->first ? player : nullptr;
}

std::string World::ownerOfChannel(std::string_view channel, std::string_view key) {
    const auto owner = hostAndUidOf(channel);
    if (!owner || !channel_keys.holds(owner->first, owner->second, key)) return {};
    return std::string(owner->second);
}

void World::report(const std::string& line) const {
    if (options.report) options.report(line);
}

}  // namespace apsis::server
