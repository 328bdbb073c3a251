// How a value reads as another kind, and how two values compare.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <unordered_map>

#include "base/json.h"
#include "base/number.h"
#include "base/text.h"
#include "base/value.h"

namespace apsis {
namespace {

// A few lists that each hold the next one twice have a text that no memory would hold.
constexpr std::size_t kMaxListTextBytes = std::size_t{1} << 24;

// Writes a list as its items' texts joined by commas. A list that contains itself gives empty text the
// second time, and so does one nested deeper than any JSON may be. Lists that hold the same list many times
// are usual in a script (a = [a, a]), so a list already written is copied from the text rather than walked
// again, which keeps the work in proportion to the text. A list whose text was cut short by either rule
// may read differently elsewhere, and is walked each time.
class ListTextWriter {
public:
    explicit ListTextWriter(std::string& out) : out_(out) {}

    void write(const Value& list) {
        const void* identity = list.identity();
        if (const auto written = written_.find(identity); written != written_.end()) {
            const auto [start, length] = written->second;
            out_.append(out_, start,
                        std::min(length, kMaxListTextBytes + 1 - std::min(out_.size(), kMaxListTextBytes)));
            return;
        }
        if (std::find(open_.begin(), open_.end(), identity) != open_.end() ||
            std::ssize(open_) >= kMaxJsonDepth) {
            ++cuts_;
            return;
        }
        const std::size_t start = out_.size();
        const int cuts_before = cuts_;
        open_.push_back(identity);
        const char* separator = "";
        for (const Value& item : list.items()) {
            if (out_.size() > kMaxListTextBytes) break;
            out_ += std::exchange(separator, ",");
            if (item.isList()) {
                write(item);
            } else {
                out_ += item.textOr();
            }
        }
        open_.pop_back();
        if (cuts_ == cuts_before && out_.size() <= kMaxListTextBytes)
            written_[identity] = {start, out_.size() - start};
    }

private:
    std::string& out_;
    std::vector<const void*> open_;
    std::unordered_map<const void*, std::pair<std::size_t, std::size_t>> written_;
    int cuts_ = 0;
};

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
    ListTextWriter(out).write(*this);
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
