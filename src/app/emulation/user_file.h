// The player's identity on this device.
#pragma once

#include <string>

namespace apsis {

struct UserFile {
    static constexpr char USERDAT_FILE[] = "this_user_v1.js";

    // Makes and saves a new identity when there is no usable file. A damaged one is kept under another
    // name, since the account in it may yet be rescued by hand.
    static UserFile loadOrCreate();

    std::string ref_nick;
    std::string ppic;
    std::string lang;
    std::string user_name;
};

}  // namespace apsis
