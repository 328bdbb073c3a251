// What the shared kinds of Value point to. Private to the value's own sources.
#pragma once

#include <unordered_map>

#include "base/value.h"

namespace apsis::detail {

template <class T>
struct Box : RefCounted {
    explicit Box(T initial) : content(std::move(initial)) {}
    T content;
};

using TextBox = Box<std::string>;
using ListBox = Box<Value::List>;
using FunctionBox = Box<Value::Function>;

// Fields in insertion order. Most records are tiny and searched in line; large ones get an index.
class RecordBox : public RefCounted {
public:
    const Value::Entries& entries() const { return entries_; }
    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value value);
    bool erase(std::string_view key);
    void clear();

private:
    static constexpr std::size_t kIndexedFrom = 16;

    std::size_t positionOf(std::string_view key) const;

    Value::Entries entries_;
    // From a key's hash to its position; empty until a search needs it.
    mutable std::unordered_multimap<std::size_t, std::size_t> index_;
};

}  // namespace apsis::detail
