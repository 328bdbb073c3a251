#include "server/web/avatar_painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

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
// A horizontal line crosses a quadrangle's edges at most this often.
constexpr std::size_t kMaxCrossings = 4;

std::optional<AvatarStep> readStep(std::string_view text) {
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
    AvatarStep step{};
    for (double& channel : step.color) channel = fraction(1, 0xF);
    for (Point& corner : step.corners) corner = {fraction(2, 0xFF), fraction(2, 0xFF)};
    return step;
}

// Where the edges cross the horizontal line through `y`. A point of the line lies inside when an odd number
// of these lie to its right; a closed outline is crossed an even number of times, so no point left of all of
// them, or right of all of them, is inside.
struct Crossings {
    std::array<double, kMaxCrossings> xs{};
    std::size_t count = 0;

    Crossings(const AvatarStep& step, double y) {
        Point from = step.corners.back();
        for (const Point& to : step.corners) {
            if ((from.y > y) != (to.y > y)) xs[count++] = mix(from.x, to.x, (y - from.y) / (to.y - from.y));
            from = to;
        }
    }

    bool encloses(double x) const {
        bool inside = false;
        for (std::size_t i = 0; i < count; ++i) inside ^= x < xs[i];
        return inside;
    }
};

// Each row is crossed where its samples lie, and only the pixels between the outermost crossings are tried.
void paint(Pixels& picture, const AvatarStep& step) {
    for (int y = 0; y < picture.height; ++y) {
        std::vector<Crossings> rows;
        rows.reserve(kSamples.size());
        double left = INFINITY;
        double right = -INFINITY;
        for (const Point& sample : kSamples) {
            const Crossings& row = rows.emplace_back(step, (y + sample.y) / picture.height);
            for (std::size_t i = 0; i < row.count; ++i) {
                left = std::min(left, row.xs[i]);
                right = std::max(right, row.xs[i]);
            }
        }
        if (left > right) continue;
        const int first = std::max(0, static_cast<int>(std::floor(left * picture.width)) - 1);
        const int last = std::min(picture.width - 1, static_cast<int>(std::ceil(right * picture.width)) + 1);
        for (int x = first; x <= last; ++x) {
            int hits = 0;
            for (std::size_t i = 0; i < kSamples.size(); ++i)
                hits += rows[i].encloses((x + kSamples[i].x) / picture.width);
            if (hits == 0) continue;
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

std::optional<AvatarSteps> readAvatarSteps(std::string_view text) {
    if (text.empty() || text.size() > kMaxSteps * kStepLength) return std::nullopt;
    AvatarSteps steps;
    for (std::size_t start = 0; start < text.size(); start += kStepLength) {
        const std::optional<AvatarStep> step = readStep(text.substr(start, kStepLength));
        if (!step) return std::nullopt;
        steps.push_back(*step);
    }
    return steps;
}

Pixels paintAvatar(const AvatarSteps& steps, int size) {
    Pixels picture(size, size);
    for (std::size_t index = 0; index < picture.rgba.size(); ++index) {
        picture.rgba[index] = kBackground[index % kBackground.size()];
    }
    for (const AvatarStep& step : steps) paint(picture, step);
    return picture;
}

}  // namespace apsis::server
