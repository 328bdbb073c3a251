// Locales and lookups. The macro engine is in i18n_macros.cpp.
#include "core/i18n.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>

#include "core/configs.h"
#include "core/interfaces.h"
#include "core/jstext_reader.h"
#include "core/mixins.h"
#include "core/zun.h"

namespace apsis {
namespace {

using Name = std::optional<std::string_view>;
using Text = zunI18nMan::Text;

constexpr int kMale = 1;

std::map<std::string, std::vector<std::unique_ptr<I18nService>>, std::less<>> locale_readers;

// Parameters are expanded too, so a player's own words can name the very key that quotes them.
class Expansion {
public:
    // Keeps a view, so the key must outlive this object. The destructor pops the last key, which
    // is why expansions must end in the reverse order of their start and cannot be copied.
    explicit Expansion(std::string_view key) { open_keys_.push_back(key); }
    ~Expansion() { open_keys_.pop_back(); }
    Expansion(const Expansion&) = delete;
    Expansion& operator=(const Expansion&) = delete;

    static bool isOpen(std::string_view key) {
        return std::find(open_keys_.begin(), open_keys_.end(), key) != open_keys_.end();
    }

private:
    static inline std::vector<std::string_view> open_keys_;
};

void logInvalid(Name name) {
    zunMixins::LOG(fmt::format("Localization for [{}] is invalid!", name.value_or("null")));
}

I18nService& addReader(Name name) {
    if (name && zunI18nMan::currentLocale.empty()) zunI18nMan::currentLocale = *name;
    const std::string locale(name.value_or(zunI18nMan::currentLocale));
    return *locale_readers[locale].emplace_back(std::make_unique<JstextReader>());
}

// Tells a missing text from a locale that has not been loaded; without tables, required gives no
// warning.
bool hasTables() {
    return locale_readers.contains(zunI18nMan::currentLocale);
}

Text findText(std::string_view key) {
    // Returning here also keeps the [] below from creating an empty entry, which would make
    // hasTables true for a locale without tables.
    if (!hasTables()) return std::nullopt;
    for (const auto& reader : locale_readers[zunI18nMan::currentLocale]) {
        // A text equal to its key counts as a miss, and the next table is asked.
        if (std::string text = reader->translate(key); text != key) return text;
    }
    return std::nullopt;
}

// For "SHOP:A" and the host "x" it tries "SHOP:A:x", then "SHOP:A:MOBILE" and "SHOP:A:STANDALONE"
// where they apply, then "SHOP:A" and at last "SHOP". If none has a text the full key comes back,
// so that a warning names what the caller asked for.
std::string chooseVariant(std::string_view key, std::string_view host_id) {
    const std::pair<bool, std::string_view> variants[] = {{true, host_id},
                                                          {zunConfigs::IS_MOBILE != 0, "MOBILE"},
                                                          {zunConfigs::IS_STANDALONE != 0, "STANDALONE"}};
    for (const auto& [applies, clarifier] : variants) {
        std::string variant = fmt::format("{}{}{}", key, zunI18nMan::TEXTMACRO_CLARIFIER_DLM, clarifier);
        if (applies && zunI18nMan::hasText(variant)) return variant;
    }

    std::string_view shorter = key;
    while (!zunI18nMan::hasText(shorter)) {
        const std::size_t cut = shorter.rfind(zunI18nMan::TEXTMACRO_CLARIFIER_DLM);
        // A cut at 0 would leave an empty key, so a key that begins with the delimiter is not
        // shortened past it.
        if (cut == 0 || cut == std::string_view::npos) return std::string(key);
        shorter = shorter.substr(0, cut);
    }
    return std::string(shorter);
}

std::string required(Text text, std::string_view key, std::string_view stand_in = {}) {
    if (text) return std::move(*text);
    if (hasTables()) zunMixins::WARN(fmt::format("i18n: no text for {}", key));
    return std::string(stand_in);
}

}  // namespace

std::string _(std::string_view key, Name def) {
    // Looks the text up directly, because zunI18nMan::_ may answer with the key itself, and the
    // miss would then go without a warning.
    const Text text = findText(key);
    return required(text ? text : Text(def), key, key);
}

std::string _l(std::string_view key, const TextParams& param, Name def) {
    return required(zunI18nMan::_l(key, param, def), key);
}

std::string _lh(std::string_view key, const TextParams& param, Name def) {
    return required(zunI18nMan::_lh(key, param, def), key);
}

void zunI18nMan::addLocale(Name localeName, std::string_view data) {
    if (localeName == "" || data.empty()) logInvalid(localeName);
    // The leading brace alone decides whether a table is added; not even a space may stand before
    // it.
    if (data.starts_with('{')) addReader(localeName).addFile(data);
}

void zunI18nMan::addLocaleDict(Name localeName, const Value& dict) {
    if (!dict.isRecord()) return logInvalid(localeName);
    addReader(localeName).addDict(dict);
}

void zunI18nMan::switchLocale(std::string_view localeName) {
    // The switch holds even when the locale has no tables yet, so those added under this name
    // later are found.
    currentLocale = localeName;
    if (!hasTables()) zunMixins::LOG(fmt::format("Localization for [{}] not found!", localeName));
}

Text zunI18nMan::_(std::string_view key, Name def) {
    if (Text text = findText(key)) return text;
    return def || !hasTables() ? Text(def) : Text(key);
}

Text zunI18nMan::_l(std::string_view key, const TextParams& param, Name def) {
    const Text text = findText(key);
    if (!text) return Text(def);
    // An empty text rather than nothing, so the macro vanishes without a warning. If the text of A
    // is "%(name)" and the name is "%(#A)", the second pass asks for A while it is still open and
    // gets "".
    if (Expansion::isOpen(key)) return "";

    const Expansion expansion(key);
    // A nil record becomes an empty list, not a list with a nil in it, as the macro engine tests
    // for having no sources.
    return applyTextMacros(*text, param.record.isNil() ? Value::List() : Value::List{param.record});
}

Text zunI18nMan::_lh(std::string_view key, const TextParams& param, Name def) {
    const Value fields = zun::coalesce(param.record, Value::record());
    const Value host_id = zunMixins::HOST ? zunMixins::HOST->hostConfig()["host_id"] : Value();
    // These overwrite fields of the same name that the caller set. A gender from the caller stays
    // only while there is no player.
    fields.set("host_id", host_id);
    fields.set("isstandalone", zunConfigs::IS_STANDALONE > 0 ? 1 : 0);
    fields.set("ismobile", zunConfigs::IS_MOBILE > 0 ? 1 : 0);
    if (const Value player = zunMixins::PLAYER(); !player.isNil()) {
        const int gender = player["gender"].toInt();
        fields.set("gender", gender != 0 ? gender : kMale);
    }
    return _l(chooseVariant(key, host_id.toText()), fields, def);
}

bool zunI18nMan::hasText(std::string_view key) {
    return !findText(key).value_or("").empty();
}

// The current locale goes too, so the next one to be added by name becomes current.
void zunI18nMan::reset() {
    locale_readers.clear();
    currentLocale.clear();
}

}  // namespace apsis
