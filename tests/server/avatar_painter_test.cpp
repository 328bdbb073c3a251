// The painter tries only the pixels between a row's outermost crossings; every pixel must still come out as
// if each of its samples had been tried against the whole outline.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <random>

#include "base/number.h"
#include "server/web/avatar_painter.h"

namespace apsis::server {
namespace {

constexpr std::array<Point, 4> kSamples = {{{0.375, 0.125}, {0.875, 0.375}, {0.125, 0.625}, {0.625, 0.875}}};

bool covers(const AvatarStep& step, Point point) {
    bool inside = false;
    Point from = step.corners.back();
    for (const Point& to : step.corners) {
        const bool crosses = (from.y > point.y) != (to.y > point.y);
        if (crosses && point.x < mix(from.x, to.x, (point.y - from.y) / (to.y - from.y))) inside = !inside;
        from = to;
    }
    return inside;
}

// Every sample of every pixel against the whole outline.
Pixels paintedByHand(const AvatarSteps& steps, int size) {
    Pixels picture = paintAvatar({}, size);
    for (const AvatarStep& step : steps) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const auto hits = std::ranges::count_if(kSamples, [&](Point sample) {
                    return covers(step, {(x + sample.x) / size, (y + sample.y) / size});
                });
                const double opacity = step.color.back() * static_cast<double>(hits) / kSamples.size();
                for (int channel = 0; channel < 3; ++channel) {
                    std::uint8_t& value = picture.at(x, y)[channel];
                    value = static_cast<std::uint8_t>(toInt(mix(value, step.color[channel] * 0xFF, opacity)));
                }
            }
        }
    }
    return picture;
}

TEST(AvatarPainter, PaintsEveryPixelAsEachOfItsSamplesLies) {
    // Outlines that cross themselves, touch the edges, lie flat or along a row or a column, and random ones.
    std::vector<std::string> patterns = {
        "-xF00F-0000ff00ff00ffff",  // A tilted bowtie: opposite corners joined.
        "-x0F0F-00000000ff00ff00",  // Along the top edge, no height.
        "-x00FF-808080808080ff80",  // Flat, along one row.
        "-xFFF8-80008000800080ff",  // Along one column.
        "-x8888-0000ffffff000000",
    };
    std::mt19937 random(7);
    for (int i = 0; i < 12; ++i) {
        std::string steps;
        for (int step = 0; step < 1 + i % 16; ++step) {
            steps += fmt::format("-x{:04X}-", random() % 0x10000);
            for (int corner = 0; corner < 4; ++corner) steps += fmt::format("{:04X}", random() % 0x10000);
        }
        patterns.push_back(steps);
    }
    for (const std::string& pattern : patterns) {
        const std::optional<AvatarSteps> steps = readAvatarSteps(pattern);
        ASSERT_TRUE(steps) << pattern;
        for (const int size : {1, 7, 100})
            EXPECT_EQ(paintAvatar(*steps, size).rgba, paintedByHand(*steps, size).rgba)
                << pattern << " " << size;
    }
}

TEST(AvatarPainter, ReadsOnlyWholeStepsAndNoMoreThanSixteen) {
    const std::string step = "-xF00F-0000800080ff00ff";
    std::string sixteen;
    for (int i = 0; i < 16; ++i) sixteen += step;
    EXPECT_TRUE(readAvatarSteps(sixteen));
    const std::vector<std::string> bad = {"",
                                          sixteen + step,
                                          step.substr(1),
                                          step + "-x",
                                          "-xF00F+0000800080ff00ff",
                                          "-xG00F-0000800080ff00ff"};
    for (const std::string& text : bad) EXPECT_FALSE(readAvatarSteps(text)) << text;
}

}  // namespace
}  // namespace apsis::server
