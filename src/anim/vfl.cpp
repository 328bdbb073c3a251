/*
 * Turns VFL text into timed steps in two stages. splitVfl packs the text, notes its flag words in
 * the options and cuts it into tokens; readVfl then walks the tokens once, giving values to the
 * step that StepList holds open and collecting the other effects beside the steps. A number that
 * cannot be parsed counts as 0 instead of ending the reading. Inversion waits until the steps are
 * complete, because it measures from the last one's time.
 */
#include "anim/vfl.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/number.h"
#include "base/text.h"
#include "core/number_util.h"
#include "core/string_util.h"

namespace apsis {
namespace {

constexpr std::string_view kValueCharacters = "-0123456789.";
constexpr std::string_view kArgumentCharacters = ":=-0123456789.";

// A later match wins, which tells "easeinout" from "easein".
constexpr std::pair<std::string_view, Lerper> kEases[] = {
    {"easein", DefaultLerper_EaseIn},
    {"easeout", DefaultLerper_EaseOut},
    {"easeinout", DefaultLerper_EaseInOut},
};

// NaN when the characters of a number do not make one.
double leadingNumber(std::string_view text, std::string_view characters = kValueCharacters,
                     double when_blank = 0) {
    // Reads the longest run of these characters at the start, so "0.2easeout" gives 0.2. An empty
    // run is blank and yields `when_blank`.
    return zunNumberUtil::str2num(text.substr(0, text.find_first_not_of(characters)), when_blank);
}

// The number that directly follows `key`; none without the key.
std::optional<double> numberAfter(std::string_view token, std::string_view key,
                                  std::string_view characters = kValueCharacters, double when_blank = 0) {
    const std::size_t at = token.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const double number = leadingNumber(token.substr(at + key.size()), characters, when_blank);
    return std::isfinite(number) ? number : 0;
}

// The two fallbacks differ: "fade_in" lacks the key "time" and fades in 0 seconds, while
// "fade_intime" has the key without a number and takes 1.
double argument(std::string_view token, std::string_view key, double when_absent, double when_blank) {
    return numberAfter(token, key, kArgumentCharacters, when_blank).value_or(when_absent);
}

VflFade readFade(std::string_view token, bool out) {
    return {.out = out, .time = argument(token, "time", 0, 1), .delay = argument(token, "delay", 0, 0)};
}

VflDrift readDrift(std::string_view token) {
    return {
        .half_width = argument(token, "w", 0, 100),
        .half_height = argument(token, "h", 0, 100),
        .speed = argument(token, "spd", 0.1, 0.1),
        .merge = argument(token, "merge", 0.5, 0.5),
    };
}

// The whole token is searched, since splitVfl has removed the spaces and "t0.2 easeout" arrives as
// "t0.2easeout". With no ease named, `lerp` stays null and the track's own interpolator applies.
PointOptions readEase(std::string_view token) {
    PointOptions ease;
    for (const auto& [word, lerp] : kEases) {
        if (contains(token, word)) ease.lerp = lerp;
    }
    if (const auto first = numberAfter(token, "cubic_a")) {
        ease.lerp = DefaultLerper_Cubic;
        ease.lerp_params = {.lerp_c1 = *first, .lerp_c2 = numberAfter(token, "cubic_b").value_or(0)};
    }
    // Tested last, so quadr_a wins over a cubic or a plain ease in the same token.
    if (const auto control = numberAfter(token, "quadr_a")) {
        ease.lerp = DefaultLerper_Quadratic;
        ease.lerp_params = {.lerp_c1 = *control};
    }
    return ease;
}

// The first row whose letters begin the token wins, so "sx" and "sy" must stand before "s", which
// matches them too. "r90" gives 90 * pi / 180, about 1.571; as an absolute turn of a sprite
// already at 0.5 it gives 2.071.
std::optional<VflStep::Change> readChange(std::string_view token, const VflOptions& options,
                                          double rotation) {
    const bool absolute = options.absolute;
    const struct {
        std::string_view letters;
        AnimProperty property;
        double factor;
        double base = 0;
    } properties[] = {
        {"a", PROPERTY_ALPHA, 1},
        {"r", absolute ? PROPERTY_R : PROPERTY_R_REL, kPi / 180, absolute ? rotation : 0},
        {"x", absolute ? PROPERTY_X : PROPERTY_X_REL, options.x_mul},
        {"y", absolute ? PROPERTY_Y : PROPERTY_Y_REL, options.y_mul},
        {"sx", PROPERTY_SCALE_X, options.sx_mul.value_or(1)},
        {"sy", PROPERTY_SCALE_Y, options.sy_mul.value_or(1)},
        {"s", PROPERTY_SCALE, options.sx_mul.value_or(1)},
    };
    for (const auto& row : properties) {
        // The dereference relies on starts_with having found the key. Letters without a number, as
        // in "x", give 0.
        if (token.starts_with(row.letters))
            return VflStep::Change{row.property, row.base + row.factor * *numberAfter(token, row.letters)};
    }
    return std::nullopt;
}

// Separators, flags, and eases that stand apart from their step give no value, and are no mistake.
bool isFiller(std::string_view token) {
    constexpr std::string_view kWords[] = {"invert", "die", "loop", "ease", "cubic_", "quadr_"};
    return token.find_first_not_of(", \t\r\n") == token.npos ||
           std::any_of(std::begin(kWords), std::end(kWords),
                       [&](auto word) { return contains(token, word); });
}

// Checks only the number right after the leading small letters: "x1.2.3" is caught, "t0.2easeout"
// passes. A caught token is still used, with 0 as its number.
bool hasUnreadableNumber(std::string_view token) {
    const std::size_t letters = token.find_first_not_of("abcdefghijklmnopqrstuvwxyz");
    return letters != 0 && letters != token.npos && !std::isfinite(leadingNumber(token.substr(letters)));
}

// The steps read so far. The last one is open: it takes values, and is dropped if it gets none.
class StepList {
public:
    explicit StepList(const VflOptions& options) : options_(options) {}

    // With a time_mul of 2 and a time_offset of 0.5, "t3" opens at 6.5. Steps stay in the order of
    // the text; nothing sorts them.
    void openAt(double time, const PointOptions& ease) {
        close();
        steps_.push_back({.time = options_.time_mul * time + options_.time_offset, .ease = ease});
    }

    // Counts from the last step that received values, as close() has already dropped an empty one.
    // A "-" before any value opens at 0.
    void openNext() {
        close();
        const double time =
            steps_.empty() ? 0 : steps_.back().time + options_.time_mul + options_.time_offset;
        steps_.push_back({.time = time});
    }

    void add(VflStep::Change change) { steps_.back().changes.push_back(change); }

    std::vector<VflStep> finish() {
        close();
        return std::move(steps_);
    }

private:
    // Needs a step to look at. That holds because the list begins with one and both openers push
    // another after closing; nothing may be called after finish().
    void close() {
        if (steps_.back().changes.empty()) steps_.pop_back();
    }

    const VflOptions& options_;
    // Starts with one step at time 0, which takes the values that come before any "t" or "-".
    std::vector<VflStep> steps_{1};
};

// Mirrors the times around the last one and reverses the order, so that they still ascend: 0, 0.2,
// 3 becomes 0, 2.8, 3.
void invert(std::vector<VflStep>& steps) {
    if (steps.empty()) return;
    const double end = steps.back().time;
    std::reverse(steps.begin(), steps.end());
    for (VflStep& step : steps) step.time = end - step.time;
}

}  // namespace

std::vector<std::string> splitVfl(std::string_view text, VflOptions& options) {
    std::string packed(text);
    std::erase(packed, ' ');
    options.invert |= contains(packed, "invert");
    options.die |= contains(packed, "die");
    options.loop |= contains(packed, "loop");
    return zunStringUtil::breakupBalanced(packed, ",");
}

VflScript readVfl(const std::vector<std::string>& tokens, const VflOptions& options, double rotation) {
    VflScript script;
    StepList steps(options);
    for (const std::string& token : tokens) {
        bool understood = !hasUnreadableNumber(token);
        // Must be tested before readChange, which would take "sinfly" for a scale because of its
        // "s".
        if (token.starts_with("fade_in") || token.starts_with("fade_out"))
            script.side_effects.emplace_back(readFade(token, token.starts_with("fade_out")));
        else if (token.starts_with("sinfly"))
            script.side_effects.emplace_back(readDrift(token));
        else if (token.starts_with("t"))
            steps.openAt(*numberAfter(token, "t"), readEase(token));
        else if (token == "-")
            steps.openNext();
        else if (const auto change = readChange(token, options, rotation))
            steps.add(*change);
        else
            understood = isFiller(token);
        if (!understood) script.malformed.push_back(token);
    }
    script.steps = steps.finish();

    // Matches whole tokens, for callers that pass a token list which never went through splitVfl.
    const auto has = [&](std::string_view word) {
        return std::find(tokens.begin(), tokens.end(), word) != tokens.end();
    };
    if (options.invert || has("invert")) invert(script.steps);
    script.die = options.die || has("die");
    script.loop = options.loop || has("loop");
    return script;
}

}  // namespace apsis
