// The shop and the inventory.
#pragma once

namespace apsis {

class TUser;

class Magaz {
public:
    static void openMagazPre();
    static void openInventory(TUser* user);
    static void openOmbsell();
    static void closeMagaz();
};

}  // namespace apsis
