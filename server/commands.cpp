/*
 * Reads fields of client commands and throws a Refusal for those out of shape, so handlers can use
 * the results without further checks of form.
 */
#include "server/commands.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/text.h"

namespace apsis::server {
namespace {

[[noreturn]] void refuseField(std::string_view key) {
    throw Refusal(ErrorCode::kMalformed, "bad field " + std::string(key));
}

bool isScalar(const Value& value) {
    return value.isText() || value.isNumber();
}

}  // namespace

std::string CommandData::name(std::string_view key) const {
    // A list, a record or a missing field becomes empty text here and is refused with the truly
    // empty ones.
    std::string name = isScalar(data[key]) ? data[key].toText() : "";
    if (name.empty() || length16(name) > kMaxNameLength) refuseField(key);
    return name;
}

std::string CommandData::text(std::string_view key, int max_length) const {
    if (data[key].isNil()) return {};
    if (!isScalar(data[key])) refuseField(key);
    return substr16(data[key].toText(), 0, max_length);
}

double CommandData::number(std::string_view key) const {
    // NaN sends values of the wrong kind into the same refusal as infinite ones.
    const double number = isScalar(data[key]) ? data[key].toNumber() : kNaN;
    if (!std::isfinite(number)) refuseField(key);
    return number;
}

bool RealtimeBatch::isFollowedBy(std::initializer_list<std::string_view> wanted) const {
    return std::any_of(
        names.begin() + static_cast<std::ptrdiff_t>(std::min(position + 1, names.size())), names.end(),
        [&](const std::string& name) { return std::ranges::find(wanted, name) != wanted.end(); });
}

}  // namespace apsis::server
