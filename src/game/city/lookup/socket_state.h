// What the host knows of the real-time socket.
#pragma once

#include "core/interfaces.h"
#include "core/mixins.h"
#include "data/constants.h"

namespace apsis {

struct SocketState {
    bool is_active = false;
    double connection_start_ts = 0;  // On the client's clock, in Unix seconds.

    static SocketState ask() {
        const Value report = Value::record();
        zunMixins::HOST->hostAction(Constants::EVENTID_RT_BATTLRCN_CH, report);
        return {report["state"].toInt() > 0, report["connection_start_ts"].numberOr(0)};
    }
};

}  // namespace apsis
