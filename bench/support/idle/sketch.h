// A screen reduced to the mean colour of each square, so that a particle or a caret does not count when the
// real window is compared with the headless run.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "base/color.h"

namespace apsis::idle {

struct Sketch {
    int columns = 0;
    int rows = 0;
    std::vector<double> rgb;

    static Sketch of(int width, int height, const std::function<Color(int x, int y)>& argb);

    // For a look at what the bench saw.
    void save(const std::filesystem::path& file) const;
    // The mean difference of a channel, of 255.
    double differenceFrom(const Sketch& other) const;
};

}  // namespace apsis::idle
