// The shop and the inventory.
#pragma once

#include <optional>
#include <string>

#include "data/artikul.h"

namespace apsis {

class TUser;

struct MagazSlot : ItemSlot {
    std::string profile_id;
};

struct MagazOptions {
    std::optional<MagazSlot> actionOnAppear;  // Acted on as if tapped, once the shop is open.
};

class Magaz {
public:
    static void openMainMagaz(MagazOptions options = {});
    static void openMagazPre();
    static void openInventory(TUser* user);
    static void openOmbsell();
    static void closeMagaz();
};

}  // namespace apsis
