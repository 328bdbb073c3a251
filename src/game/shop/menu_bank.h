// The bank, where packs of crystals and coins are sold for real money, and the helper through which every
// paid action outside the shop takes its price. An instance is the bank's dialog.
//
//     MenuBank::execWithPayment(&joinClan, "20|apply_adduser", "LABEL.ARTEL.JOIN",
//                               Value::record({{"n", 3}}));
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/artifact.h"
#include "data/item_reference.h"
#include "display/sprite.h"
#include "display/state_man.h"
#include "session/tap_options.h"

namespace apsis {

// What the bank offers a player right now.
struct BankStacks {
    Value stackes;  // The list of packs, which is the configuration's own.
    bool firstpay_gift = false;
    bool promo_action = false;
    int pays = 0;
};

class MenuBank : public UISprite {
public:
    static constexpr const char* SPRITE_TAG = "bank_menu";

    // The results of `execWithPayment`.
    static constexpr int kRefused = -1;
    static constexpr int kAsking = 0;
    static constexpr int kDone = 1;

    // Pays and runs the action between one pair of update fences, without waiting for the server. No
    // reference is free and asks nothing; one that names nothing, such as the empty text, is refused. A
    // reference with a count is paid with owned items. Given a key, the player is asked first: `overloads`
    // fills that text's macros, gains `artk_idd`, and may hold a `dialog_bg`, a `label_ok` and the function
    // `action_cancel`.
    static int execWithPayment(std::function<void()> actionInFences,
                               const std::optional<std::string>& pay_artk_idd,
                               const std::string& preliminary_pay_desc = {}, const Value& overloads = {});

    // The player's first stack of the item that a counted price names, when they own as many as it asks.
    static Ref<TArtifact> payingStack(const TUser& user, const ItemReference& price);

    // Neither the settings nor a kiosk keep the player from the bank.
    static bool isBankAllowed();
    // Says what a refused tap lacked, and offers the bank.
    static void openBankOnTapError(const ItemTapOptions& overloads);
    static void openBankMenu();
    // A null `user` is the current player.
    static BankStacks getBankStackes(const TUser* user);
    // Whether a reminder has to be dealt with before the bank may open. There are no such reminders.
    static bool testNagMove() { return false; }

    // The host's reports on a pack that `tryMakePayment` handed to it.
    static void onBankPaymentSuccess(const Value& pack);
    static void onBankPaymentError(const Value&) {}

    explicit MenuBank(const TransitionParams& params = {});

    void tryMakePayment(const Value& pack);

    TUser* const currentUser;

private:
    void addBankButtons2(const BankStacks& offer);
    void addOfferPanel(bool is_promotion);
    void markVisit();
};

}  // namespace apsis
