#include "scene/particles_config.h"

#include <algorithm>
#include <string>

#include "base/number.h"
#include "scene/xml.h"

namespace apsis {
namespace {

// Stories bring their own emitters, so a file must not be able to ask for any amount of work.
constexpr double kMaxCapacity = 4096;

constexpr double kRadiansPerDegree = kPi / 180;

// The GL blend factors that tell the modes apart. Textures are premultiplied here, so a source factor of
// SRC_ALPHA already stands in the colour, and the destination factor decides.
constexpr int GL_ZERO = 0;
constexpr int GL_ONE = 1;
constexpr int GL_SRC_COLOR = 0x0300;
constexpr int GL_ONE_MINUS_SRC_COLOR = 0x0301;
constexpr int GL_SRC_ALPHA = 0x0302;
constexpr int GL_ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr int GL_DST_COLOR = 0x0306;
constexpr int GL_ONE_MINUS_DST_COLOR = 0x0307;

BlendMode blendOf(int source, int destination) {
    if (source == GL_DST_COLOR || (source == GL_ZERO && destination == GL_SRC_COLOR))
        return BlendMode::Multiply;
    if (source == GL_ONE_MINUS_DST_COLOR && destination == GL_ONE) return BlendMode::Screen;
    if (destination == GL_ONE) return BlendMode::Add;
    if (destination == GL_ONE_MINUS_SRC_COLOR) return BlendMode::Screen;
    return BlendMode::Normal;
}

// Some names are spelt two ways by the tools; the first is the common one.
const XmlNode& element(const XmlNode& root, std::string_view name, std::string_view other_spelling = {}) {
    static const XmlNode empty;
    const XmlNode* child = root.child(name);
    if (!child && !other_spelling.empty()) child = root.child(other_spelling);
    return child ? *child : empty;
}

double value(const XmlNode& root, std::string_view name, double fallback = 0) {
    return element(root, name).number("value", fallback);
}

// A value and its variance, which the format keeps in an element named for the value with "Variance" added.
// `variance_name` is for the few that the tools spell otherwise.
EmitterConfig::Varied varied(const XmlNode& root, std::string_view name, double fallback = 0,
                             std::string_view variance_name = {}) {
    const std::string variance =
        variance_name.empty() ? std::string(name) + "Variance" : std::string(variance_name);
    return {value(root, name, fallback), value(root, variance)};
}

// In screen terms: the format turns counterclockwise, the screen's y axis points down.
EmitterConfig::Varied turned(const XmlNode& root, std::string_view name,
                             std::string_view variance_name = {}) {
    const auto degrees = varied(root, name, 0, variance_name);
    return {-degrees.value * kRadiansPerDegree, degrees.variance * kRadiansPerDegree};
}

Point point(const XmlNode& root, std::string_view name) {
    const XmlNode& node = element(root, name);
    return {node.number("x"), node.number("y")};
}

EmitterConfig::Tint tint(const XmlNode& node, double fallback) {
    const auto share = [&](std::string_view channel) {
        return std::clamp(node.number(channel, fallback), 0.0, 1.0);
    };
    return {share("red"), share("green"), share("blue"), share("alpha")};
}

EmitterConfig::VariedTint variedTint(const XmlNode& root, std::string_view name) {
    return {tint(element(root, name), 1), tint(element(root, std::string(name) + "Variance"), 0)};
}

// Sizes and lengths are never negative, however a variance falls.
EmitterConfig::Varied nonNegative(EmitterConfig::Varied length) {
    return {std::max(length.value, 0.0), std::abs(length.variance)};
}

}  // namespace

std::optional<EmitterConfig> EmitterConfig::read(const XmlNode& root) {
    if (root.name() != "particleEmitterConfig") return std::nullopt;

    EmitterConfig config;
    config.kind = value(root, "emitterType") == 1 ? Kind::Radial : Kind::Gravity;
    config.blend = blendOf(toInt(value(root, "blendFuncSource", GL_SRC_ALPHA)),
                           toInt(value(root, "blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA)));
    config.capacity = toInt(std::clamp(value(root, "maxParticles", 100), 0.0, kMaxCapacity));
    config.life =
        nonNegative({element(root, "particleLifeSpan", "particleLifespan").number("value", 1),
                     element(root, "particleLifespanVariance", "particleLifeSpanVariance").number("value")});
    // The tools draw a lifespan of 0 as particles that live by the variance alone, from nothing up to it,
    // and keep the emitter full of them.
    if (config.life.value == 0) config.life = {config.life.variance / 2, config.life.variance / 2};
    const double duration = value(root, "duration", -1);
    config.duration = duration > 0 ? duration : -1;

    const Point area = point(root, "sourcePositionVariance");
    config.area = {std::abs(area.x), std::abs(area.y)};
    config.angle = turned(root, "angle");
    config.start_size = nonNegative(varied(root, "startParticleSize", 16));
    config.end_size =
        nonNegative(varied(root, "finishParticleSize", 16,
                           root.child("FinishParticleSizeVariance") ? "FinishParticleSizeVariance"
                                                                    : "finishParticleSizeVariance"));
    config.start_rotation = turned(root, "rotationStart");
    config.end_rotation = turned(root, "rotationEnd");
    config.start_color = variedTint(root, "startColor");
    config.end_color = variedTint(root, "finishColor");

    config.speed = varied(root, "speed");
    const Point gravity = point(root, "gravity");
    config.gravity = {gravity.x, -gravity.y};
    config.radial_acceleration = varied(root, "radialAcceleration", 0, "radialAccelVariance");
    config.tangential_acceleration = varied(root, "tangentialAcceleration", 0, "tangentialAccelVariance");

    config.max_radius = nonNegative(varied(root, "maxRadius"));
    config.min_radius = nonNegative(varied(root, "minRadius"));
    config.rotate_per_second = turned(root, "rotatePerSecond");
    return config;
}

}  // namespace apsis
