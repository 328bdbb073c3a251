/*
 * Compares the name with a compile-time table, exactly and minding case, so "Add" or an empty name
 * falls through to Inherit.
 */
#include "scene/blend_mode.h"

#include <utility>

namespace apsis {

BlendMode blendModeNamed(std::string_view name) {
    constexpr std::pair<std::string_view, BlendMode> kModes[] = {
        {"normal", BlendMode::Normal}, {"add", BlendMode::Add},   {"multiply", BlendMode::Multiply},
        {"screen", BlendMode::Screen}, {"none", BlendMode::None},
    };
    for (const auto& [mode_name, mode] : kModes) {
        if (mode_name == name) return mode;
    }
    return BlendMode::Inherit;
}

}  // namespace apsis
