// For what happens once in a process. The flags live in `zunMixins::SINGLETONS`, where features share them.
#pragma once

#include <string_view>

#include "core/mixins.h"

namespace apsis {

// Sets a flag of the process, and tells whether this was the first time.
inline bool firstTimeInProcess(std::string_view flag) {
    if (zunMixins::SINGLETONS[flag].truthy()) return false;
    zunMixins::SINGLETONS.set(flag, 1);
    return true;
}

}  // namespace apsis
