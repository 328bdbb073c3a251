/*
 * Keeps a pointer to the one live `Platform`, set by its constructor and cleared by its
 * destructor.
 */
#include "platform/platform.h"

#include <stdexcept>

namespace apsis {
namespace {

Platform* current = nullptr;

}  // namespace

Platform::Platform() {
    // Throwing here skips the destructor, so the first platform stays registered.
    if (current) throw std::logic_error("a platform already exists");
    current = this;
}

Platform::~Platform() {
    current = nullptr;
}

Platform& platform() {
    if (!current) throw std::logic_error("no platform has been created");
    return *current;
}

bool hasPlatform() {
    return current != nullptr;
}

}  // namespace apsis
