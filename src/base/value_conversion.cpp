// How a value reads as another kind, and how two values compare.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "base/json.h"
#include "base/number.h"
#include "base/text.h"
#include "base/value.h"

namespace apsis {
namespace {

// A few lists that each hold the next one twice have a text that no memory would hold.
constexpr std::size_t kMaxListTextBytes = std::size_t{1} << 24;

// `open` holds the lists being written; one that contains itself gives empty text the second time.
void appendListText(std::string& out, const Value& list, std::vector<const void*>& open) {
    const bool is_open = std::find(open.begin(), open.end(), list.identity()) != open.end();
    if (is_open || std::ssize(open) >= kMaxJsonDepth) return;
    open.push_back(list.identity());
    const char* separator = "";
    for (const Value& item : list.items()) {
        if (out.size() > kMaxListTextBytes) break;
        out += std::exchange(separator, ",");
        if (item.isList()) {
            appendListText(out, item, open);
        } else {
            out += item.textOr();
        }
    }
    open.pop_back();
}

bool sameContents(const Value& a, const Value& b, int depth) {
    if (a.strictEquals(b)) return true;
    if (a.kind() != b.kind() || a.size() != b.size() || depth >= kMaxJsonDepth) return false;
    if (a.isList()) {
        return std::equal(a.items().begin(), a.items().end(), b.items().begin(),
                          [&](const Value& x, const Value& y) { return sameContents(x, y, depth + 1); });
    }
    return a.isRecord() &&
           std::all_of(a.entries().begin(), a.entries().end(), [&](const Value::Entry& entry) {
               return b.has(entry.first) && sameContents(entry.second, b[entry.first], depth + 1);
           });
}

}  // namespace

bool Value::truthy() const {
    if (isBoolean() || isNumber()) return payload_.number != 0 && !std::isnan(payload_.number);
    return isText() ? !text().empty() : !isNil();
}

double Value::convertToNumber() const {
    if (isNil()) return isNull() ? 0 : kNaN;
    return isText() ? textToNumber(text()) : textToNumber(toText());
}

int Value::toInt() const {
    return apsis::toInt(toNumber());
}

std::string Value::toText() const {
    switch (kind_) {
        case Kind::Missing: return "undefined";
        case Kind::Null: return "null";
        case Kind::Boolean: return truthy() ? "true" : "false";
        case Kind::Number: return numberToText(payload_.number);
        case Kind::Text: return text();
        case Kind::Record: return "[object Object]";
        case Kind::Object: return rawObject()->toString();
        case Kind::Function: return "[function]";
        case Kind::List: break;
    }
    std::string out;
    std::vector<const void*> open;
    appendListText(out, *this, open);
    return out;
}

double Value::numberOr(double fallback) const {
    return optionalNumber().value_or(fallback);
}

int Value::intOr(int fallback) const {
    return optionalInt().value_or(fallback);
}

std::string Value::textOr(std::string_view fallback) const {
    return isNil() ? std::string(fallback) : toText();
}

std::optional<bool> Value::optionalBool() const {
    return isNil() ? std::nullopt : std::optional(truthy());
}

std::optional<double> Value::optionalNumber() const {
    const double number = isNil() ? kNaN : toNumber();
    return std::isnan(number) ? std::nullopt : std::optional(number);
}

std::optional<int> Value::optionalInt() const {
    const std::optional<double> number = optionalNumber();
    return number ? std::optional(apsis::toInt(*number)) : std::nullopt;
}

std::optional<std::string> Value::optionalText() const {
    return isNil() ? std::nullopt : std::optional(toText());
}

bool Value::strictEquals(const Value& other) const {
    if (kind_ != other.kind_) return false;
    if (isText()) return text() == other.text();
    if (isShared()) return payload_.shared == other.payload_.shared;
    return isNil() || payload_.number == other.payload_.number;
}

bool Value::looseEquals(const Value& other) const {
    if (kind_ == other.kind_) return strictEquals(other);
    if (isNil() || other.isNil()) return isNil() && other.isNil();
    if (!isShared() || !other.isShared()) return toNumber() == other.toNumber();
    return (isText() || other.isText()) && toText() == other.toText();
}

bool Value::operator==(const Value& other) const {
    return sameContents(*this, other, 0);
}

std::optional<int> Value::compare(const Value& other) const {
    if (isText() && other.isText()) return compare16(text(), other.text());
    const double a = toNumber();
    const double b = other.toNumber();
    if (std::isnan(a) || std::isnan(b)) return std::nullopt;
    return (a > b) - (a < b);
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    if (!value.isText() && !value.isList() && !value.isRecord()) return out << value.toText();
    try {
        return out << toJson(value);
    } catch (const JsonError& error) {
        return out << error.what();
    }
}

}  // namespace apsis
