#include "server/secrets.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <openssl/rand.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "base/json.h"
#include "core/md5.h"
#include "platform/files.h"
#include "server/host_list.h"

namespace apsis::server {
namespace {

// Beside the hosts' secrets in the file.
constexpr std::string_view kProofKeyName = "proof_key";

std::map<std::string, std::string, std::less<>> secrets;
std::string proof_key;

std::filesystem::path secretsFileOf(const std::string& database) {
    std::filesystem::path path = database;
    return path.replace_extension(".secrets");
}

// 256 bits, as many as the digest has.
std::string madeProofKey() {
    return unguessableToken() + unguessableToken();
}

Value madeSecrets() {
    const Value made = Value::record();
    for (const Host& host : kHosts) made.set(host.id, unguessableToken());
    made.set(kProofKeyName, madeProofKey());
    return made;
}

void keepToOwner(const std::filesystem::path& path) {
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

void write(const std::filesystem::path& path, const Value& secrets) {
    if (const Expected<void> written = replaceFile(path, toJson(secrets)); !written)
        throw std::runtime_error(path.string() + ": " + written.error());
    keepToOwner(path);
}

// What is lost with a key that the file has lost.
std::string meaningOf(std::string_view key) {
    if (key == kProofKeyName)
        return fmt::format(
            "\"{}\" made every one of those proofs, and without it none of their players could "
            "be played again",
            key);
    return fmt::format(
        "\"{}\" signs the sessions of that host's players, and a file that has lost it may "
        "have lost more",
        key);
}

// A key that is missing is made, as the whole file is at the first start, unless the database holds proofs:
// then it would have been made anew after them, and would let nobody in.
Value readOrMake(const std::filesystem::path& path, bool database_holds_proofs) {
    const bool exists = std::filesystem::exists(path);
    if (!exists && database_holds_proofs) {
        throw std::runtime_error(
            path.string() +
            ": the server's secrets are missing, while its database holds the proofs that devices and "
            "browsers log in with; without this file none of their players could be played again. Put "
            "the file back beside the database, or start with another database");
    }
    Value stored = Value::record();
    if (exists) {
        // A file from before the server kept its secrets to itself.
        keepToOwner(path);
        const Expected<std::string> text = readWholeFile(path);
        stored = text ? tryParseJson(*text).value_or(Value()) : Value();
        if (!stored.isRecord())
            throw std::runtime_error(path.string() + ": the server's secrets are damaged");
    }
    std::vector<std::string_view> missing;
    for (const Host& host : kHosts) {
        if (stored[host.id].textOr().empty()) missing.push_back(host.id);
    }
    // A file from before proofs were kept has no key yet, and no proof has been made with one.
    if (stored[kProofKeyName].textOr().empty()) missing.push_back(kProofKeyName);
    if (missing.empty()) return stored;

    if (database_holds_proofs) {
        std::string meaning;
        for (const std::string_view key : missing) meaning += "; " + meaningOf(key);
        throw std::runtime_error(fmt::format(
            "{}: the server's secrets lack \"{}\", while its database holds the proofs that devices and "
            "browsers log in with{}. Put the file back as it was, or start with another database",
            path.string(), fmt::join(missing, "\", \""), meaning));
    }
    const Value made = madeSecrets();
    for (const std::string_view key : missing) stored.set(key, made[key]);
    write(path, stored);
    return stored;
}

}  // namespace

std::string unguessableToken() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("the system's source of randomness has failed");
    return zunMd5::rstr2hex({reinterpret_cast<const char*>(bytes), sizeof bytes});
}

void loadSecrets(const std::string& database, bool database_holds_proofs) {
    const Value loaded =
        database == ":memory:" ? madeSecrets() : readOrMake(secretsFileOf(database), database_holds_proofs);
    secrets.clear();
    for (const Host& host : kHosts) secrets[std::string(host.id)] = loaded[host.id].toText();
    proof_key = loaded[kProofKeyName].toText();
}

const std::string& hostSecret(std::string_view host_id) {
    static const std::string none;
    const auto found = secrets.find(host_id);
    return found == secrets.end() ? none : found->second;
}

const std::string& proofKey() {
    return proof_key;
}

}  // namespace apsis::server
