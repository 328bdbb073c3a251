#include <nlohmann/json.hpp>

#include "base/json.h"

namespace apsis {
namespace {

// Receives the parser's events; the method names are the library's.
class ValueBuilder {
public:
    using Json = nlohmann::json;

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(Json::number_integer_t value) { return add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
    bool number_float(double value, const std::string&) { return add(value); }
    // The library lets its texts be moved from.
    bool string(std::string& value) { return add(std::move(value)); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(Value::record()); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Value::list()); }
    bool end_array() { return close(); }

    bool key(std::string& name) {
        key_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const Json::exception& failure) {
        const std::string_view message = failure.what();
        const std::size_t after_library_code = message.find(' ') + 1;
        // Errors are logged, and the token that the library quotes may be a secret.
        error = message.substr(0, message.find("; last read: ")).substr(after_library_code);
        return false;
    }

    Value root;
    std::string error;

private:
    bool add(Value value) {
        if (open_.empty()) {
            root = std::move(value);
        } else if (open_.back().isList()) {
            open_.back().push(std::move(value));
        } else {
            open_.back().set(key_, std::move(value));
        }
        return true;
    }

    bool open(const Value& container) {
        if (std::ssize(open_) >= kMaxJsonDepth) {
            error = "JSON is nested too deeply";
            return false;
        }
        add(container);
        open_.push_back(container);
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    Value::List open_;
    std::string key_;
};

// The library takes a NUL byte for the end of the input, so "[1]\0anything" would read as "[1]". A raw NUL
// is never valid JSON, inside a string or out, so a text that holds one is refused whole.
bool build(std::string_view text, ValueBuilder& builder) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        builder.error = "JSON holds a NUL byte at offset " + std::to_string(nul);
        return false;
    }
    return nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
}

}  // namespace

Value parseJson(std::string_view text) {
    ValueBuilder builder;
    if (!build(text, builder)) throw JsonError(builder.error);
    return builder.root;
}

std::optional<Value> tryParseJson(std::string_view text) {
    ValueBuilder builder;
    if (!build(text, builder)) return std::nullopt;
    return std::make_optional<Value>(builder.root);
}

}  // namespace apsis
