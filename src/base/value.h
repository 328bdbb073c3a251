// The one dynamic value, for what comes from JSON, scripts and server props. Lists and records are
// shared by reference, so a const Value is a fixed handle, not fixed contents. Reading any key or
// index of any Value is safe and gives "missing" where there is nothing.
//
//     Value user = Value::record({{"level", 3}, {"items", Value::list({200, 203})}});
//     int level = user["level"].intOr(1);
//     for (const Value& id : user["items"].items()) ...
//     user.set("nick", "Кира");
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/ref.h"

namespace apsis {

class Object;

class Value {
public:
    enum class Kind : std::uint8_t { Missing, Null, Boolean, Number, Text, List, Record, Object, Function };

    using List = std::vector<Value>;
    using Entry = std::pair<std::string, Value>;
    using Entries = std::vector<Entry>;
    using Function = std::function<Value(const List& arguments)>;

    Value() = default;
    Value(std::nullptr_t) : kind_(Kind::Null) {}
    template <class T>
        requires std::is_arithmetic_v<T>
    Value(T number) : kind_(std::is_same_v<T, bool> ? Kind::Boolean : Kind::Number) {
        payload_.number = static_cast<double>(number);
    }
    Value(std::string text);
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text) : Value(std::string(text)) {}
    // An empty reference gives null.
    template <class T>
        requires std::is_base_of_v<Object, T>
    Value(const Ref<T>& object) : Value(Kind::Object, static_cast<Object*>(object.get())) {}
    // An empty optional gives missing.
    template <class T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

    static Value list(List items = {});
    static Value list(std::initializer_list<Value> items) { return list(List(items)); }
    template <class Range>
    static Value listOf(const Range& range) {
        return list(List(range.begin(), range.end()));
    }
    static Value record(std::initializer_list<Entry> entries = {});
    static Value function(Function function);

    Value(const Value& other) : kind_(other.kind_), payload_(other.payload_) {
        if (isShared()) payload_.shared->retain();
    }
    Value(Value&& other) noexcept : kind_(other.kind_), payload_(other.payload_) {
        other.kind_ = Kind::Missing;
    }
    ~Value() {
        if (isShared()) payload_.shared->release();
    }
    // Only for lvalues, so that `value["key"] = 1`, which would change a copy, does not compile.
    Value& operator=(Value other) & noexcept {
        std::swap(kind_, other.kind_);
        std::swap(payload_, other.payload_);
        return *this;
    }

    Kind kind() const { return kind_; }
    bool isMissing() const { return kind_ == Kind::Missing; }
    bool isNull() const { return kind_ == Kind::Null; }
    // Null or missing.
    bool isNil() const { return kind_ <= Kind::Null; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isList() const { return kind_ == Kind::List; }
    bool isRecord() const { return kind_ == Kind::Record; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isFunction() const { return kind_ == Kind::Function; }

    // False, 0, NaN, empty text, null and missing are false; everything else is true.
    bool truthy() const;
    // Null is 0, missing is NaN, and anything that is no number or boolean reads as its text does.
    double toNumber() const { return isNumber() || isBoolean() ? payload_.number : convertToNumber(); }
    int toInt() const;
    // Null is "null", missing is "undefined", a list is its items joined by commas.
    std::string toText() const;

    // As above, with `fallback` for null and missing and, among numbers, for what reads as NaN.
    bool boolOr(bool fallback) const { return isNil() ? fallback : truthy(); }
    double numberOr(double fallback) const;
    int intOr(int fallback) const;
    std::string textOr(std::string_view fallback = {}) const;
    Value valueOr(const Value& fallback) const { return isNil() ? fallback : *this; }
    // This record itself, or a new empty one in place of any other kind.
    Value asRecord() const { return isRecord() ? *this : record(); }

    // For filling option structs: empty for null and missing.
    std::optional<bool> optionalBool() const;
    std::optional<double> optionalNumber() const;
    std::optional<int> optionalInt() const;
    std::optional<std::string> optionalText() const;

    // The text held, without conversion; empty for every other kind.
    const std::string& text() const;
    // The object held if it is a T, else empty.
    template <class T = Object>
    Ref<T> object() const {
        return dynamic_cast<T*>(rawObject());
    }
    // Calls a function; anything else gives missing.
    Value call(const List& arguments = {}) const;

    // A record's or object's field; a list's item when the key is its index.
    Value operator[](std::string_view key) const;
    // A list's item; a record's field named by that number.
    template <class Index>
        requires std::is_integral_v<Index>
    Value operator[](Index index) const {
        return at(static_cast<std::int64_t>(index));
    }
    bool has(std::string_view key) const;
    // Items of a list or fields of a record; 0 for the rest.
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // A list's items and a record's fields in insertion order; empty for other kinds. Called on a
    // temporary they give a copy, so a loop over `parse(text).items()` is safe. Loop over a copy too
    // when the body may change the collection.
    const List& items() const&;
    List items() const&& { return items(); }
    const Entries& entries() const&;
    Entries entries() const&& { return entries(); }
    std::vector<std::string> keys() const;

    // Writers do nothing on a value of the wrong kind.
    void set(std::string_view key, Value value) const;
    // Fills a gap with missing items; an index that is negative or absurdly far is ignored.
    template <class Index>
        requires std::is_integral_v<Index>
    void set(Index index, Value value) const {
        setAt(static_cast<std::int64_t>(index), std::move(value));
    }
    bool erase(std::string_view key) const;
    void push(Value item) const;
    void clear() const;
    // The list itself, to insert, erase or sort; nullptr for other kinds.
    List* mutableItems() const;
    // The record or list under `key`, put there first if the field holds anything else.
    Value ensureRecord(std::string_view key) const;
    Value ensureList(std::string_view key) const;

    // A new list or record with the same members; deepCopy() copies those as well.
    Value shallowCopy() const;
    Value deepCopy() const;

    // Same kind and value; lists, records, objects and functions must be the very same one.
    bool strictEquals(const Value& other) const;
    // Also equates null with missing, and numbers with texts and booleans that read as them.
    bool looseEquals(const Value& other) const;
    // Same kind and contents, at any depth and in any key order.
    bool operator==(const Value& other) const;
    // Negative, zero or positive: two texts by UTF-16 units, all else as numbers. Empty for NaN.
    std::optional<int> compare(const Value& other) const;
    // Tells shared values apart; nullptr for null, missing, booleans and numbers.
    const void* identity() const { return isShared() ? payload_.shared : nullptr; }

private:
    union Payload {
        double number;
        RefCounted* shared;
    };

    Value(Kind kind, Object* object);
    template <class Box>
    static Value boxed(Kind kind, Box* fresh);
    template <class Box>
    Box& box() const {
        return *static_cast<Box*>(payload_.shared);
    }

    bool isShared() const { return kind_ >= Kind::Text; }
    double convertToNumber() const;
    Object* rawObject() const;
    Value at(std::int64_t index) const;
    void setAt(std::int64_t index, Value value) const;

    Kind kind_ = Kind::Missing;
    Payload payload_{};
};

// An instance of one of the program's classes that a Value can hold. Override the accessors to let
// conditions, text macros and scripts read it by field name.
class Object : public RefCounted {
public:
    virtual Value getField(std::string_view name) const;
    virtual void setField(std::string_view name, const Value& value);
    virtual std::string toString() const;
};

// For logs and test failures: JSON where the value has one.
std::ostream& operator<<(std::ostream& out, const Value& value);

// What a function was given at that place; missing past the last argument.
inline Value argumentAt(const Value::List& arguments, std::size_t index) {
    return index < arguments.size() ? arguments[index] : Value();
}

}  // namespace apsis
