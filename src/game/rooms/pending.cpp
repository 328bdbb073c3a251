/*
 * Supplies empty bodies for BuildstRoom: the calls have no effect, and the virus lookup reports
 * null.
 */
#include "game/rooms/artlel_room.h"
#include "game/rooms/buildst_room.h"

namespace apsis {

void BuildstRoom::openArtel(TUser*, bool) {}
void BuildstRoom::cureVirus(bool) {}
Value BuildstRoom::isUserBuildingWithVirus(const TUser*) {
    return nullptr;
}
void BuildstRoom::onServerMessageBldCheck(const Value&) {}

}  // namespace apsis
