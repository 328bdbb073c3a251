/*
 * Gives scripts the members of texts and lists, and guards what they build. getMember() looks a
 * name up in a method table and returns a function bound to the object; setMember() stores a value
 * and pays for any growth. New texts and list members are charged to MemoryBudget, and
 * checkedText() and joinTexts() refuse an overlong text before charging for it. Host functions get
 * their argument count checked by a wrapper.
 */
#include "script/library.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "base/number.h"
#include "base/text.h"
#include "script/memory_budget.h"
#include "script/script_error.h"

namespace apsis {
namespace {

// 16,777,216 bytes for a text and 1,048,576 members for a list, both limits included.
constexpr std::size_t kMaxTextBytes = std::size_t{1} << 24;
constexpr std::size_t kMaxListItems = std::size_t{1} << 20;

using Arguments = const Value::List&;

struct Method {
    std::string_view name;
    Value (*body)(const Value& self, Arguments arguments);
};

int intAt(Arguments arguments, std::size_t index, int fallback) {
    return argumentAt(arguments, index).intOr(fallback);
}

constexpr Method kTextMethods[] = {
    {"charAt",
     [](const Value& self, Arguments a) -> Value {
         const int index = intAt(a, 0, 0);
         return index < 0 ? "" : substr16(self.text(), index, 1);
     }},
    {"indexOf",
     [](const Value& self, Arguments a) -> Value {
         return indexOf16(self.text(), argumentAt(a, 0).toText(), intAt(a, 1, 0));
     }},
    {"substr",
     [](const Value& self, Arguments a) -> Value {
         return substr16(self.text(), intAt(a, 0, 0), intAt(a, 1, kToEnd));
     }},
    {"substring",
     [](const Value& self, Arguments a) -> Value {
         return substring16(self.text(), intAt(a, 0, 0), intAt(a, 1, kToEnd));
     }},
    {"split",
     [](const Value& self, Arguments a) -> Value {
         return a.empty() ? Value::list({self}) : Value::listOf(split(self.text(), a[0].toText()));
     }},
    {"toLowerCase", [](const Value& self, Arguments) -> Value { return toLower(self.text()); }},
    {"toUpperCase", [](const Value& self, Arguments) -> Value { return toUpper(self.text()); }},
};

constexpr Method kListMethods[] = {
    {"push",
     [](const Value& self, Arguments a) -> Value {
         // Charged first, so that the list is unchanged if the charge throws.
         MemoryBudget::chargeMembers(a.size());
         for (const Value& item : a) self.push(item);
         return self.size();
     }},
    // Null for an empty list: a call that gave nothing would leave its caller an older operand.
    {"pop",
     [](const Value& self, Arguments) -> Value {
         if (self.empty()) return nullptr;
         // Copied before pop_back() destroys the item. A missing item becomes null, for the same
         // reason as an empty list.
         const Value last = self.items().back();
         self.mutableItems()->pop_back();
         return last.valueOr(nullptr);
     }},
    {"indexOf",
     [](const Value& self, Arguments a) -> Value {
         const int size = static_cast<int>(self.size());
         const int from = intAt(a, 1, 0);
         // A negative start counts from the end and stops at 0: with 5 items, -2 starts at index 3
         // and -9 at 0.
         for (int i = from < 0 ? std::max(size + from, 0) : from; i < size; ++i) {
             if (self[i].strictEquals(argumentAt(a, 0))) return i;
         }
         return -1;
     }},
    {"join",
     [](const Value& self, Arguments a) -> Value {
         return joinTexts(self.items(), argumentAt(a, 0).textOr(","));
     }},
};

// What a method of a text has made: a text, or a list of texts.
void charge(const Value& made) {
    if (made.isText()) return MemoryBudget::charge(made.text().size());
    if (!made.isList()) return;
    MemoryBudget::chargeMembers(made.size());
    // Each text of a list, as split() makes it, costs its bytes on top of its place; numbers cost
    // nothing.
    for (const Value& item : made.items()) charge(item);
}

// Missing when there is no such method.
Value boundMethod(std::span<const Method> methods, const Value& self, std::string_view name) {
    for (const Method& method : methods) {
        if (method.name != name) continue;
        // The function holds its own `self`, so a script may keep it and call it later.
        return Value::function([self, body = method.body](Arguments arguments) {
            Value made = body(self, arguments);
            // List methods are left out: push() and join() charge for themselves, and the others
            // build nothing new.
            if (self.isText()) charge(made);
            return made;
        });
    }
    return {};
}

void checkLength(const std::string& text) {
    if (text.size() > kMaxTextBytes) throw ScriptError::error("Text is too long");
}

std::string charged(std::string text) {
    MemoryBudget::charge(text.size());
    return text;
}

}  // namespace

Value hostFunction(std::string name, int arity, Value::Function body) {
    return Value::function([name = std::move(name), arity, body = std::move(body)](Arguments arguments) {
        if (arity != kAnyArity && std::ssize(arguments) != arity) {
            throw ScriptError::type(
                fmt::format("{} takes {} arguments, not {}", name, arity, arguments.size()));
        }
        return body(arguments);
    });
}

Value getMember(const Value& object, const Value& key) {
    const std::string name = key.toText();
    if (object.isNil()) throw ScriptError::type(fmt::format("Cannot read {} of {}", name, object.toText()));
    if (object.isText())
        return name == "length" ? length16(object.text()) : boundMethod(kTextMethods, object, name);
    // What the list itself holds, such as an index, wins over "length" and the methods.
    if (object.isList() && !object.has(name)) {
        return name == "length" ? object.size() : boundMethod(kListMethods, object, name);
    }
    return object[name];
}

void setMember(const Value& object, const Value& key, const Value& value) {
    const std::string name = key.toText();
    if (!object.isList() && !object.isRecord() && !object.isObject()) {
        throw ScriptError::type(fmt::format("Cannot set {} of {}", name, object.toText()));
    }
    // The sizes before and after tell what was added: a list that goes from 3 to 10 items costs 7,
    // and overwriting an item costs nothing.
    const std::size_t size_before = object.size();
    object.set(name, value);
    if (object.size() > kMaxListItems) throw ScriptError::error("List is too long");
    if (object.size() > size_before) {
        MemoryBudget::chargeMembers(object.size() - size_before);
        if (object.isRecord()) MemoryBudget::charge(name.size());
    }
}

Value toPrimitive(const Value& value) {
    // Relies on the order of Kind: whatever comes up to Text is already primitive.
    if (value.kind() <= Value::Kind::Text) return value;
    // Only an object is asked for valueOf, so a record's own field of that name is not called.
    const Value value_of = value.isObject() ? value["valueOf"] : Value();
    return value_of.isFunction() ? value_of.call() : value.toText();
}

Value checkedText(std::string text) {
    checkLength(text);
    return charged(std::move(text));
}

std::string joinTexts(const Value::List& values, std::string_view separator) {
    std::string text;
    for (const Value& value : values) {
        // Compares addresses, so only the first item goes without a separator, even if equal texts
        // follow.
        if (&value != &values.front()) text += separator;
        text += value.toText();
        // Checked after each item, so the text stops growing soon after it passes the limit.
        checkLength(text);
    }
    return charged(std::move(text));
}

}  // namespace apsis
