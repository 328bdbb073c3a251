// The bank, and the helper that has a price paid before an action runs.
#pragma once

#include <functional>
#include <string>

#include "base/value.h"

namespace apsis {

class TUser;

struct BankStacks {
    bool promo_action = false;
};

class MenuBank {
public:
    static void openBankMenu();
    static BankStacks getBankStackes(const TUser* user);

    // Gives 1 when the action ran, 0 while the player is asked and -1 when it is refused. An empty price is
    // none, and an empty key asks nothing. `options` fills the question's macros and may name a `dialog_bg`.
    static int execWithPayment(std::function<void()> action, const std::string& artk_idd,
                               const std::string& confirm_key = {}, const Value& options = {});
};

}  // namespace apsis
