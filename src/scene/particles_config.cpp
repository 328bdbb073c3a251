#include "scene/particles_config.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "base/color.h"
#include "base/number.h"
#include "scene/xml.h"

namespace apsis {
namespace {

// Stories bring their own emitters, so a file must not be able to ask for any amount of work.
constexpr double kMaxCapacity = 4096;
constexpr double kMaxRate = 10'000;

constexpr double kRadiansPerDegree = kPi / 180;

const XmlNode& section(const XmlNode& root, std::string_view name) {
    static const XmlNode empty;
    const XmlNode* child = root.child(name);
    return child ? *child : empty;
}

double readShare(const XmlNode& node, std::string_view name, double fallback) {
    return std::clamp(node.number(name, fallback), 0.0, 1.0);
}

std::size_t readCount(const XmlNode& node, std::string_view name, std::size_t fallback) {
    return toInt(std::clamp(node.number(name, static_cast<double>(fallback)), 0.0, kMaxCapacity));
}

EmitterConfig::Varied readVaried(const XmlNode& node, double fallback = 0) {
    return {node.number("value", fallback), node.number("variance")};
}

EmitterConfig::Varied readAngle(const XmlNode& node) {
    const auto degrees = readVaried(node);
    return {degrees.value * kRadiansPerDegree, degrees.variance * kRadiansPerDegree};
}

Point readPoint(const XmlNode& node) {
    return {node.number("x"), node.number("y")};
}

EmitterConfig::Tint readTint(const XmlNode& node, std::string_view color_name, std::string_view alpha_name) {
    Color rgb = kWhite;
    if (const std::string text = node.attribute(color_name); text.starts_with('#'))
        std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16);
    return {channelShare(redOf(rgb)), channelShare(greenOf(rgb)), channelShare(blueOf(rgb)),
            readShare(node, alpha_name, 1)};
}

}  // namespace

std::optional<EmitterConfig> EmitterConfig::read(const XmlNode& root) {
    if (root.name() != "emitter") return std::nullopt;

    EmitterConfig config;
    if (const BlendMode blend = blendModeNamed(root.attribute("blend")); blend != BlendMode::Inherit)
        config.blend = blend;
    config.capacity = readCount(root, "capacity", config.capacity);
    config.burst = readCount(root, "burst", config.burst);
    config.rate = std::clamp(root.number("rate", config.rate), 0.0, kMaxRate);

    config.area = readPoint(section(root, "area"));
    config.life = readVaried(section(root, "life"), config.life.value);
    config.fade_in = readShare(section(root, "life"), "fadeIn", 0);

    config.angle = readAngle(section(root, "angle"));
    config.speed = readVaried(section(root, "speed"));
    config.drag = std::max(0.0, section(root, "speed").number("drag"));
    config.gravity = readPoint(section(root, "gravity"));
    config.rotation = readAngle(section(root, "rotation"));
    config.spin = readAngle(section(root, "spin"));

    const XmlNode& size = section(root, "size");
    config.start_size = size.number("start", config.start_size);
    config.end_size = size.number("end", config.end_size);
    config.size_spread = readShare(size, "spread", 0);

    config.start_color = readTint(section(root, "color"), "start", "startAlpha");
    config.end_color = readTint(section(root, "color"), "end", "endAlpha");
    return config;
}

}  // namespace apsis
