// The real program on a database of its own, and players who sign their requests with its secrets and
// speak to it over plain connections.
#pragma once

#include "core/settings.h"
#include "server/api_client.h"
#include "server/secrets.h"
#include "server/server_process.h"
#include "support/temp_folder.h"

namespace apsis::server {

class LiveServer {
public:
    LiveServer() {
        applySettingsFile(APSIS_SOURCE_DIR "/content/settings.json");
        loadSecrets(database);
    }

    ApiClient join(const std::string& uid) const {
        ApiClient client([port = process->port](const Request& request) { return exchange(port, request); },
                         uid);
        client.logIn();
        return client;
    }

    int port() const { return process->port; }

    TempFolder folder;
    std::string database = folder / "records" / "server.db";
    std::optional<ServerProcess> process{database};
};

}  // namespace apsis::server
