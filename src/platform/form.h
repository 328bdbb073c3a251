// The fields of an HTML form or a query.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace apsis {

// Named texts in the order in which they were first set.
class Form {
public:
    using Field = std::pair<std::string, std::string>;

    Form() = default;
    Form(std::initializer_list<Field> fields);

    // Reads "a=1&b=2".
    static Form decode(std::string_view text);

    // Adds a field, or replaces the value of the one with that name.
    void set(std::string name, std::string value);
    bool has(std::string_view name) const;
    // Empty text for a missing field.
    std::string get(std::string_view name) const;
    const std::vector<Field>& fields() const { return fields_; }

    // Writes "a=1&b=2".
    std::string encode() const;

private:
    std::vector<Field> fields_;
};

}  // namespace apsis
