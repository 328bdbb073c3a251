/*
 * Keeps name and value pairs in a vector with `set` as the single way in, so a name occurs at most
 * once whether the fields come from a list or a query.
 */
#include "platform/form.h"

#include <algorithm>

#include "base/url.h"

namespace apsis {
namespace {

template <class Fields>
auto findField(Fields& fields, std::string_view name) {
    return std::find_if(fields.begin(), fields.end(), [name](auto& field) { return field.first == name; });
}

}  // namespace

Form::Form(std::initializer_list<Field> fields) {
    for (const auto& [name, value] : fields) set(name, value);
}

Form Form::decode(std::string_view text) {
    Form form;
    // A repeated name keeps its first place but takes the last value: "a=1&b=2&a=3" becomes a=3,
    // b=2.
    for (auto& [name, value] : decodeQuery(text)) form.set(std::move(name), std::move(value));
    return form;
}

void Form::set(std::string name, std::string value) {
    if (const auto field = findField(fields_, name); field != fields_.end()) {
        field->second = std::move(value);
    } else {
        fields_.emplace_back(std::move(name), std::move(value));
    }
}

bool Form::has(std::string_view name) const {
    return findField(fields_, name) != fields_.end();
}

// A field set to empty text gives the same result as a missing one; `has` tells them apart.
std::string Form::get(std::string_view name) const {
    const auto field = findField(fields_, name);
    return field == fields_.end() ? "" : field->second;
}

std::string Form::encode() const {
    return encodeQuery(fields_);
}

}  // namespace apsis
