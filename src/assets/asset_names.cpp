/*
 * Turns asset names into full URLs and reads the settings written into the names as tags. URL
 * building joins the parts, then applies the base, the query cut, the configured replacers and the
 * host's rewrite, in that order. The tag readers share readTag(), which never fails: they differ
 * in the characters they allow and in what a missing tag falls back to.
 */
#include "assets/asset_names.h"

#include <charconv>

#include "base/random.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/mixins.h"

namespace apsis {
namespace {

constexpr auto npos = std::string_view::npos;

// The characters that may follow a tag.
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kSizeCharacters = "=0123456789";
constexpr std::string_view kShiftCharacters = "=-0123456789";

// A tag that is there but has no integer after it reads 0, not `absent`.
int readTag(std::string_view name, std::string_view tag, int absent, std::string_view allowed = kDigits) {
    const size_t at = name.find(tag);
    if (at == npos) return absent;
    std::string_view run = name.substr(at + tag.size());
    run = run.substr(0, run.find_first_not_of(allowed));
    while (run.starts_with('=')) run.remove_prefix(1);

    int value = 0;
    const char* end = run.data() + run.size();
    // The whole run must be a single integer: "=-12" gives -12, while "1-2" stops early and gives
    // 0. An empty or overflowing run leaves the value at 0.
    return std::from_chars(run.data(), end, value).ptr == end ? value : 0;
}

void applyReplacers(std::string& url) {
    for (const auto& [fake_path, real_paths] : zunConfigs::MODULES.zunAssetMan.url_replacers) {
        if (real_paths.empty()) continue;
        const size_t at = url.find(fake_path);
        if (at == npos) continue;
        const std::string& pick = sharedRandom().pick(real_paths);
        // Everything up to the end of the fake path is replaced, not just the path: with "fake/"
        // and "real/", "old/fake/a.png" becomes "real/a.png". Later replacers see the result.
        if (!pick.empty()) url.replace(0, at + fake_path.size(), pick);
    }
}

}  // namespace

std::string AssetNames::getFullUrl(std::string_view base, std::string_view file_name, bool rip_query) {
    const auto& settings = zunConfigs::MODULES.zunAssetMan;
    std::string url = std::string(base).append(file_name);
    // URLs with either protocol marker are returned as joined, before any step below can change
    // them.
    if (contains(url, settings.protocol_generator) || contains(url, settings.protocol_res)) return url;

    if (url.starts_with('/') && !settings.url_base.empty()) url.replace(0, 1, settings.url_base);
    // Cutting before the replacers run means that a query brought in by a replacement stays. A URL
    // that begins with "?" is left whole.
    if (const size_t query = url.find('?'); rip_query && query != npos && query > 0) url.resize(query);
    applyReplacers(url);
    const auto& rewrite = zunMixins::HOST_SETUPS.urlRewrite;
    return rewrite ? rewrite(url) : url;
}

bool AssetNames::assetUrlIsImage(std::string_view url) {
    const std::string lower = toLower(url);
    return contains(lower, ".jpg") || contains(lower, ".png");
}

Point AssetNames::assetNameExtractSize(std::string_view name) {
    const int width = readTag(name, "_ww", 0, kSizeCharacters);
    // Height defaults to width: "_ww64" gives 64 by 64, and "_ww=64_hh=32" gives 64 by 32.
    return Point(width, readTag(name, "_hh", width, kSizeCharacters));
}

Point AssetNames::assetNameExtractShift(std::string_view name) {
    return Point(readTag(name, "_ox", 0, kShiftCharacters), readTag(name, "_oy", 0, kShiftCharacters));
}

AssetFlags AssetNames::assetNameExtractFlags(std::string_view name) {
    return {.tiling = readTag(name, "_t", -1),
            .bmd_needed = readTag(name, "_fbmd", -1),
            .pot_needed = readTag(name, "_fpot", -1)};
}

ContentInsets AssetNames::assetNameExtractEdgeContentSpace(std::string_view name) {
    const int all = readTag(name, "_cs", 0);
    // Sides fall back in steps: left and top to "_cs", then right to left and bottom to top. So
    // "_cs4_cl10" gives left 10, top 4, right 10, bottom 4.
    const int left = readTag(name, "_cl", all);
    const int top = readTag(name, "_ct", all);
    return {left, top, readTag(name, "_cr", left), readTag(name, "_cb", top)};
}

std::string AssetNames::assetNameExtractWiths(std::string_view name, std::string_view key) {
    if (key.empty()) return {};
    const std::string opening = "_with(" + std::string(key) + ":";
    for (size_t at = name.find(opening); at != npos; at = name.find(opening, at + 1)) {
        const size_t begin = at + opening.size();
        const size_t end = name.find_first_of("()", begin);
        // A value ends at the first parenthesis, which must be a closing one; otherwise the search
        // moves on to the next match. For key "a", "icon_with(a:1)" gives "1".
        if (end != npos && name[end] == ')') return std::string(name.substr(begin, end - begin));
    }
    return {};
}

}  // namespace apsis
