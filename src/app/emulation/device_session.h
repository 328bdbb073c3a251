// The session of the desktop and mobile builds. The server signs it, for the credential that it made for
// this device's player at first sight and that the device keeps in the player's data folder, one for
// each nick that has played here. No secret that signs sessions ever leaves the server.
#pragma once

#include <functional>
#include <string>

#include "base/value.h"

namespace apsis {

class DeviceSession {
public:
    static constexpr char CREDENTIALS_FILE[] = "this_device_v1.js";

    // Has the server sign "h1" and "h2" of `session`, and fills its "hkey" in place, then calls `done`.
    // Without an answer it asks again until there is one; meanwhile the key is empty, and the login fails
    // as it does while the server is away.
    static void sign(const Value& session, const std::string& host_id, std::function<void()> done);
};

}  // namespace apsis
