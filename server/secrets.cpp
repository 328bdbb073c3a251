#include "server/secrets.h"

#include <filesystem>
#include <map>
#include <stdexcept>

#include "base/json.h"
#include "platform/files.h"
#include "server/hosts.h"

namespace apsis::server {
namespace {

std::map<std::string, std::string, std::less<>> secrets;

std::filesystem::path secretsFileOf(const std::string& database) {
    std::filesystem::path path = database;
    return path.replace_extension(".secrets");
}

Value madeSecrets() {
    const Value made = Value::record();
    for (const Host& host : kHosts) made.set(host.id, unguessableToken());
    return made;
}

Value readOrMake(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        const Value made = madeSecrets();
        if (const Expected<void> written = replaceFile(path, toJson(made)); !written)
            throw std::runtime_error(path.string() + ": " + written.error());
        std::filesystem::permissions(
            path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return made;
    }
    const Expected<std::string> text = readWholeFile(path);
    const Value stored = text ? tryParseJson(*text).value_or(Value()) : Value();
    for (const Host& host : kHosts) {
        if (stored[host.id].textOr().empty())
            throw std::runtime_error(path.string() + ": the server's secrets are missing or damaged");
    }
    return stored;
}

}  // namespace

void loadSecrets(const std::string& database) {
    const Value loaded = database == ":memory:" ? madeSecrets() : readOrMake(secretsFileOf(database));
    secrets.clear();
    for (const Host& host : kHosts) secrets[std::string(host.id)] = loaded[host.id].toText();
}

const std::string& hostSecret(std::string_view host_id) {
    static const std::string none;
    const auto found = secrets.find(host_id);
    return found == secrets.end() ? none : found->second;
}

}  // namespace apsis::server
