/*
 * Cuts the first language at its hyphen, so "ru-RU" gives "ru" and "en" stays whole.
 */
#include "platform/system.h"

namespace apsis {

std::string Capabilities::language() const {
    const std::string& preferred = languages.front();
    return preferred.substr(0, preferred.find('-'));
}

}  // namespace apsis
