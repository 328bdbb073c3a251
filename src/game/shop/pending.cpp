/*
 * Supplies bodies that do nothing or return null or empty values, apart from execWithPayment,
 * which runs its action at once and returns 1, the value of kDone.
 */
#include "game/shop/magaz.h"
#include "game/shop/menu_bank.h"
#include "game/shop/zmod_room.h"

namespace apsis {

Ref<TArtifact> ZmodRoom::getKamufArtf(TUser*) {
    return nullptr;
}
TArtikul* ZmodRoom::getActiveMehanArtk(const TUser*) {
    return nullptr;
}
void Magaz::closeMagaz() {}
void Magaz::openMagazPre() {}
void Magaz::openInventory(TUser*) {}
void Magaz::openOmbsell() {}
int MenuBank::execWithPayment(std::function<void()> action, const std::string&, const std::string&,
                              const Value&) {
    // An empty function would throw std::bad_function_call here.
    action();
    return 1;
}
void Magaz::openMainMagaz(MagazOptions) {}
void MenuBank::openBankMenu() {}
BankStacks MenuBank::getBankStackes(const TUser*) {
 return {};
}

}  // namespace apsis
