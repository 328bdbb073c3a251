// What scripts find ready: the members of texts and lists, "Math" and "Date", and the means for a host to add
// its own. The machine passes no receiver, so a member comes bound to its object.
#pragma once

#include <string>
#include <string_view>

#include "base/value.h"

namespace apsis {

inline constexpr int kAnyArity = -1;

// A function that fails the script when it is called with another number of arguments.
Value hostFunction(std::string name, int arity, Value::Function body);

// What `new` can construct.
class HostClass final : public Object {
public:
    explicit HostClass(Value::Function constructor) : construct(std::move(constructor)) {}

    const Value::Function construct;
};

// Both fail the script for null and undefined. A member that does not exist is undefined.
Value getMember(const Value& object, const Value& key);
void setMember(const Value& object, const Value& key, const Value& value);

// A date as its time, any other list, record, object or function as its text.
Value toPrimitive(const Value& value);
// Fails a script that has built a text of absurd length, before it runs out of memory.
Value checkedText(std::string text);
std::string joinTexts(const Value::List& values, std::string_view separator);

Value scriptMath();
Value scriptDate();

}  // namespace apsis
