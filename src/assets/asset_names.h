// What an asset's name says about it, and the URL to load it from. A layout tag is the first occurrence of
// its text anywhere in the name, the path included: "/bg/sky_ww1366_hh768_ox=-12.jpg".
#pragma once

#include <string>
#include <string_view>

#include "base/geometry.h"

namespace apsis {

// Each is -1 when its tag is absent.
struct AssetFlags {
    int tiling = -1;      // "_t": the nine-slice edge.
    int bmd_needed = -1;  // "_fbmd": above 0, the picture is preloaded as a plain bitmap.
    int pot_needed = -1;  // "_fpot": above 0, the texture gets power-of-two dimensions.
};

// The space that a background keeps free around its content.
struct ContentInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] int horizontal() const { return left + right; }
    [[nodiscard]] int vertical() const { return top + bottom; }
    friend bool operator==(const ContentInsets&, const ContentInsets&) = default;
};

class AssetNames {
public:
    // The URL to load for `base + file_name`: a leading "/" stands for the configured base URL, then the
    // replacers and the host's rewrite apply. "res://" and "gen://" names come back unchanged.
    static std::string getFullUrl(std::string_view base, std::string_view file_name = {},
                                  bool rip_query = false);

    static bool assetUrlIsImage(std::string_view url);

    // "_ww" as x and "_hh" as y. The height defaults to the width, and the width to 0.
    static Point assetNameExtractSize(std::string_view name);
    // "_ox" and "_oy".
    static Point assetNameExtractShift(std::string_view name);
    static AssetFlags assetNameExtractFlags(std::string_view name);
    // "_cs" for all sides; "_cl" and "_ct" for a side and its opposite; "_cr" and "_cb" for one side.
    static ContentInsets assetNameExtractEdgeContentSpace(std::string_view name);
    // The value of the first "_with(key:value)", or empty text.
    static std::string assetNameExtractWiths(std::string_view name, std::string_view key);
};

}  // namespace apsis
