// The way from a started host to a player on the first screen. Each step is the answer to the one before.
// Part of `Core`.
#pragma once

#include <string>

#include "base/value.h"

namespace apsis {

class Login {
public:
    // Sent with the configuration download.
    static inline std::string client_ver;
    // Set once the login has been answered: from then on a silent fatal error shows no dialog.
    static inline bool fatalErrorAllowSilent = false;

    // Starts the login, or starts it over. The host actions get their handlers as function values:
    // "LOAD_GD" {ttl, onOk(configuration), onNotOk(error)} and "LOAD_GD_OK" {onOk()}.
    static void reinitializeCurrentUser();

    static void loginUser_initializeClientSettingsOk(const Value& response);
    static void loginUser_prepare();
    static void loginUser_ok(const Value& answer);
    // Loads the friends, the full record and the first pictures side by side, then starts the session.
    static void handleUserLogin(bool afterReg);

    // The configuration download failed; "login" failed; and the dialog with the retry button for both.
    static void loginUser0_err(const Value& answer);
    static void loginUser1_err(const Value& answer);
    static void loginUser_err(int error_code, const Value& answer);
};

}  // namespace apsis
