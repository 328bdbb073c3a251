#include "server/web/avatar_painter.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/geometry.h"
#include "base/number.h"

namespace apsis::server {
namespace {

constexpr std::string_view kStepFormat = "-xRGBA-xxyyxxyyxxyyxxyy";
constexpr std::size_t kStepLength = kStepFormat.size();
constexpr std::string_view kStepStart = "-x";
constexpr std::size_t kSeparatorAt = kStepFormat.find('-', kStepStart.size());
constexpr std::size_t kMaxSteps = 16;
constexpr std::array<std::uint8_t, Pixels::kChannels> kBackground = {0x17, 0x15, 0x4F, 0xFF};
// Where a pixel is sampled, so that edges are smooth.
constexpr std::array<Point, 4> kSamples = {{{0.375, 0.125}, {0.875, 0.375}, {0.125, 0.625}, {0.625, 0.875}}};

struct Step {
    std::array<double, Pixels::kChannels> color;  // From 0 to 1, as the corners are.
    std::array<Point, 4> corners;

    bool covers(Point point) const {
        bool inside = false;
        Point from = corners.back();
        for (const Point& to : corners) {
            const bool crosses = (from.y > point.y) != (to.y > point.y);
            if (crosses && point.x < mix(from.x, to.x, (point.y - from.y) / (to.y - from.y)))
                inside = !inside;
            from = to;
        }
        return inside;
    }
};

std::optional<Step> readStep(std::string_view text) {
    if (text.size() != kStepLength || !text.starts_with(kStepStart) || text[kSeparatorAt] != '-')
        return std::nullopt;
    const std::string digits = std::string(text.substr(kStepStart.size(), kSeparatorAt - kStepStart.size()))
                                   .append(text.substr(kSeparatorAt + 1));
    if (!std::ranges::all_of(digits, [](unsigned char c) { return std::isxdigit(c); })) return std::nullopt;

    std::size_t position = 0;
    const auto fraction = [&](std::size_t length, double largest) {
        return parseLeadingInteger(digits.substr(std::exchange(position, position + length), length), 16) /
               largest;
    };
    Step step{};
    for (double& channel : step.color) channel = fraction(1, 0xF);
    for (Point& corner : step.corners) corner = {fraction(2, 0xFF), fraction(2, 0xFF)};
    return step;
}

void paint(Pixels& picture, const Step& step) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const auto hits = std::ranges::count_if(kSamples, [&](Point sample) {
                return step.covers({(x + sample.x) / picture.width, (y + sample.y) / picture.height});
            });
            const double opacity = step.color.back() * static_cast<double>(hits) / kSamples.size();
            std::uint8_t* pixel = picture.at(x, y);
            for (std::size_t channel = 0; channel + 1 < step.color.size(); ++channel) {
                pixel[channel] = static_cast<std::uint8_t>(
                    toInt(mix(pixel[channel], step.color[channel] * 0xFF, opacity)));
            }
        }
    }
}

}  // namespace

std::optional<Pixels> paintAvatar(std::string_view steps, int size) {
    if (steps.empty() || steps.size() > kMaxSteps * kStepLength) return std::nullopt;
    Pixels picture(size, size);
    for (std::size_t index = 0; index < picture.rgba.size(); ++index) {
        picture.rgba[index] = kBackground[index % kBackground.size()];
    }
    for (std::size_t start = 0; start < steps.size(); start += kStepLength) {
        const std::optional<Step> step = readStep(steps.substr(start, kStepLength));
        if (!step) return std::nullopt;
        paint(picture, *step);
    }
    return picture;
}

}  // namespace apsis::server
