// Carries a fatal record through IGameHost::hostAction, whose parameter is a Value.
#pragma once

#include "base/value.h"
#include "core/mixins.h"

namespace apsis {

struct FatalError : Object {
    explicit FatalError(FatalRecord initial) : record(std::move(initial)) {}
    FatalRecord record;
};

// The text that the administrators get.
std::string adminReportOf(const FatalRecord& record);

}  // namespace apsis
