// Making values, and reading and writing their members.
#include "base/value.h"

#include <charconv>

#include "base/json.h"
#include "base/value_storage.h"

namespace apsis {

using detail::FunctionBox;
using detail::ListBox;
using detail::RecordBox;
using detail::TextBox;

namespace {

// Indexes can come from outside, and one wild index must not claim all memory.
constexpr std::int64_t kMaxListGap = 1 << 20;

// The whole key must be a number: "12" gives 12, while "", "1x" and a number too large for 64 bits
// give -1. A key such as "-5" gives -5; at() and setAt() turn away every negative index.
std::int64_t indexNamedBy(std::string_view key) {
    std::int64_t index = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    return error == std::errc() && end == key.data() + key.size() ? index : -1;
}

// What nests deeper than JSON may can only be a cycle; from there on members stay shared.
Value copyOf(const Value& value, int levels) {
    if (levels == 0) return value;
    if (value.isList()) {
        Value::List items;
        items.reserve(value.size());
        for (const Value& item : value.items()) items.push_back(copyOf(item, levels - 1));
        return Value::list(std::move(items));
    }
    // Texts, functions and objects are not duplicated at any level; the copy holds the same one.
    if (!value.isRecord()) return value;
    Value copy = Value::record();
    for (const auto& [key, field] : value.entries()) copy.set(key, copyOf(field, levels - 1));
    return copy;
}

}  // namespace

// Takes over the reference of a newly made box, so it does not retain, unlike the constructor for
// objects below.
template <class Box>
Value Value::boxed(Kind kind, Box* fresh) {
    Value value;
    value.kind_ = kind;
    value.payload_.shared = fresh;
    return value;
}

Value::Value(std::string text) : Value(boxed(Kind::Text, new TextBox(std::move(text)))) {}

// A null pointer must become Kind::Null, because the destructor releases the payload of every
// shared kind unchecked.
Value::Value(Kind kind, Object* object) : kind_(object ? kind : Kind::Null) {
    payload_.shared = object;
    if (object) object->retain();
}

Value Value::list(List items) {
    return boxed(Kind::List, new ListBox(std::move(items)));
}

// A repeated key keeps its first place and takes the last value: a=1, b=2, a=3 gives a=3, b=2.
Value Value::record(std::initializer_list<Entry> entries) {
    Value record = boxed(Kind::Record, new RecordBox);
    for (const auto& [key, value] : entries) record.set(key, value);
    return record;
}

Value Value::function(Function function) {
    // An empty std::function would throw when called, so it becomes null, which call() answers
    // with missing.
    return function ? boxed(Kind::Function, new FunctionBox(std::move(function))) : Value(nullptr);
}

const std::string& Value::text() const {
    static const std::string none;
    return isText() ? box<TextBox>().content : none;
}

Object* Value::rawObject() const {
    return isObject() ? &box<Object>() : nullptr;
}

Value Value::call(const List& arguments) const {
    if (!isFunction()) return {};
    // The function may overwrite the very variable it was called through; this extra reference
    // keeps its box alive until it returns.
    const Value held = *this;
    return held.box<FunctionBox>().content(arguments);
}

Value Value::operator[](std::string_view key) const {
    if (isObject()) return box<Object>().getField(key);
    if (isList()) return at(indexNamedBy(key));
    const Value* field = isRecord() ? box<RecordBox>().find(key) : nullptr;
    return field ? *field : Value();
}

Value Value::at(std::int64_t index) const {
    // Index 5 of a record reads the field "5". The text form of operator[] comes back here only
    // for lists, so the two cannot call each other endlessly.
    if (isRecord() || isObject()) return (*this)[std::to_string(index)];
    const List& list = items();
    return index >= 0 && index < std::ssize(list) ? list[static_cast<std::size_t>(index)] : Value();
}

bool Value::has(std::string_view key) const {
    // A record's field counts even when it holds missing; a list's item or an object's field that
    // reads as missing does not.
    return isRecord() ? box<RecordBox>().find(key) != nullptr : !(*this)[key].isMissing();
}

std::size_t Value::size() const {
    return isList() ? items().size() : entries().size();
}

const Value::List& Value::items() const& {
    static const List none;
    return isList() ? box<ListBox>().content : none;
}

const Value::Entries& Value::entries() const& {
    static const Entries none;
    return isRecord() ? box<RecordBox>().entries() : none;
}

std::vector<std::string> Value::keys() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries()) names.push_back(entry.first);
    return names;
}

void Value::set(std::string_view key, Value value) const {
    if (isRecord()) {
        box<RecordBox>().set(key, std::move(value));
    } else if (isObject()) {
        box<Object>().setField(key, value);
    } else if (isList()) {
        setAt(indexNamedBy(key), std::move(value));
    }
}

void Value::setAt(std::int64_t index, Value value) const {
    if (isRecord() || isObject()) return set(std::to_string(index), std::move(value));
    List* list = mutableItems();
    // With 3 items the highest index taken is 1048579, which is 3 plus kMaxListGap.
    if (!list || index < 0 || index > std::ssize(*list) + kMaxListGap) return;
    const auto position = static_cast<std::size_t>(index);
    // Writing index 5 of a 2-item list makes it 6 long, with 2 to 4 missing. The new value came in
    // by value, so moving the items cannot invalidate it.
    if (position >= list->size()) list->resize(position + 1);
    (*list)[position] = std::move(value);
}

bool Value::erase(std::string_view key) const {
    return isRecord() && box<RecordBox>().erase(key);
}

void Value::push(Value item) const {
    if (List* list = mutableItems()) list->push_back(std::move(item));
}

void Value::clear() const {
    if (isRecord()) box<RecordBox>().clear();
    // The swap empties the list before the old items are destroyed, so a destructor that reaches
    // this list finds it empty.
    if (List* list = mutableItems()) List().swap(*list);
}

Value::List* Value::mutableItems() const {
    return isList() ? &box<ListBox>().content : nullptr;
}

Value Value::ensureRecord(std::string_view key) const {
    Value field = (*this)[key];
    // The field and the stored member share one record, so writes through the result show under
    // the key. Where set() does nothing, as on a text, the result is attached to nothing.
    if (!field.isRecord()) set(key, field = record());
    return field;
}

Value Value::ensureList(std::string_view key) const {
    Value field = (*this)[key];
    if (!field.isList()) set(key, field = list());
    return field;
}

Value Value::shallowCopy() const {
    // One level makes a new outer list or record; its members reach copyOf() at level 0 and stay
    // shared.
    return copyOf(*this, 1);
}

Value Value::deepCopy() const {
    return copyOf(*this, kMaxJsonDepth);
}

Value Object::getField(std::string_view) const {
    return {};
}

void Object::setField(std::string_view, const Value&) {}

std::string Object::toString() const {
    return "[object Object]";
}

}  // namespace apsis
