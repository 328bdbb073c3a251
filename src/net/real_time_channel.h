// The game's one real-time channel. The host opens it at the login and sends through it; the battle and the
// chat read its ids.
#pragma once

#include "net/data_provider_ws.h"

namespace apsis {

// Null until the login is done.
inline Ref<DataProvider_WS> ws_datap;

}  // namespace apsis
