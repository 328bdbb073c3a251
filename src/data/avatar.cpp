// The generated avatar: a few translucent polygons, described in the address for the server to draw.
// The order of the random draws decides every player's picture, so it must never change.
#include <fmt/format.h>

#include <array>

#include "base/random.h"
#include "core/number_util.h"
#include "core/settings.h"
#include "data/user.h"

namespace apsis {
namespace {

// In percent of the picture.
struct Corner {
    int x_from, x_to, y_from, y_to;
};
using Shape = std::array<Corner, 4>;

constexpr Corner fixed(int x, int y) {
    return {x, x, y, y};
}

constexpr Shape kCentre = {{{10, 40, 10, 40}, {60, 90, 10, 40}, {60, 90, 60, 90}, {10, 40, 60, 90}}};

// A band along each edge, and the centre thrice so that it is drawn more often.
constexpr std::array<Shape, 7> kShapes = {{
    {{fixed(0, 0), fixed(100, 0), {100, 100, 10, 50}, {0, 0, 10, 50}}},
    {{fixed(100, 0), fixed(100, 100), {50, 90, 100, 100}, {50, 90, 0, 0}}},
    {{fixed(100, 100), fixed(0, 100), {0, 0, 50, 90}, {100, 100, 50, 90}}},
    {{fixed(0, 100), fixed(0, 0), {10, 50, 0, 0}, {10, 50, 100, 100}}},
    kCentre,
    kCentre,
    kCentre,
}};

constexpr int kEdgeSteps = 4;
constexpr int kMinSteps = 5;
constexpr int kMaxExtraSteps = 3;
// The later steps draw a number up to this and take the shape that its remainder names.
constexpr int kShapeDrawLimit = 1000;

constexpr int percentToByte(int percent) {
    return percent * 255 / 100;
}

// Red, green, blue and opacity, a digit each.
std::string drawColor(Random& random) {
    std::string color;
    for (const int lowest : {1, 1, 1, 8}) color += fmt::format("{:X}", random.integer(lowest, 15));
    return color;
}

std::string drawCorner(Random& random, const Corner& corner) {
    int x = percentToByte(corner.x_from);
    int y = percentToByte(corner.y_from);
    if (corner.x_from != corner.x_to || corner.y_from != corner.y_to) {
        x = random.integer(x, percentToByte(corner.x_to));
        y = random.integer(y, percentToByte(corner.y_to));
    }
    return fmt::format("{:02x}{:02x}", x, y);
}

}  // namespace

std::string TUser::getAvatarPPic(std::string_view ref_nick) {
    Random random(static_cast<std::uint32_t>(zunNumberUtil::crc16(ref_nick)));
    std::string steps;
    const int count = kMinSteps + random.integer(0, kMaxExtraSteps);
    for (int step = 0; step < count; ++step) {
        steps += "-x" + drawColor(random) + "-";
        const auto shape =
            static_cast<std::size_t>(step < kEdgeSteps ? step : random.integer(0, kShapeDrawLimit));
        for (const Corner& corner : kShapes[shape % kShapes.size()]) steps += drawCorner(random, corner);
    }

    std::string base = settings().address(settings().avatar_generator_url);
    if (base.ends_with('/')) base.pop_back();
    return base + "/php_c/avagen.php?steps=" + steps + "&size=100&format=jpg&_hxmode=NOPEAVATAR";
}

}  // namespace apsis
