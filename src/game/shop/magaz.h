// The shop and the inventory.
#pragma once

namespace apsis {

class Magaz {
public:
    static void closeMagaz();
};

}  // namespace apsis
