/*
 * Numbers the texts used as words, builds words from operations or values, and turns code into
 * lists and readable text. Every Word gets its number from intern, and its Op follows from that
 * number alone. Nested code is a word whose value is a Code object, so the conversions recurse
 * through it.
 */
#include "script/code.h"

#include <fmt/format.h>

#include <unordered_map>

#include "base/text.h"
#include "script/stack_frame.h"

namespace apsis {
namespace {

constexpr std::string_view kOperationNames[] = {
#define APSIS_NAME(name) #name,
    APSIS_SCRIPT_OPERATIONS(APSIS_NAME)
#undef APSIS_NAME
};

using NameTable = std::unordered_map<std::string, Name>;

// Each operation gets the table's size before it is added, so NOP is 0 and LIT is 1, as in Op.
// Filling the table on first use puts them ahead of any other text.
NameTable& names() {
    static NameTable table = [] {
        NameTable operations;
        for (const std::string_view name : kOperationNames) {
            operations.emplace(name, static_cast<Name>(operations.size()));
        }
        return operations;
    }();
    return table;
}

Op operationNamed(Name name) {
    return static_cast<std::size_t>(name) < std::size(kOperationNames) ? static_cast<Op>(name) : Op::None;
}

}  // namespace

Name intern(std::string_view text) {
    NameTable& table = names();
    // For a known text the new number is simply unused. Entries are never removed, so a number
    // keeps its meaning.
    return table.try_emplace(std::string(text), static_cast<Name>(table.size())).first->second;
}

Word::Word(Op operation) : Word(Value(kOperationNames[static_cast<std::size_t>(operation)])) {}

// Relies on the order of the fields: name reads value, and op reads name.
Word::Word(Value word) : value(std::move(word)), name(intern(value.text())), op(operationNamed(name)) {}

Ref<Code> Code::fromList(const Value& list) {
    const auto code = make<Code>();
    for (const Value& word : list.items()) code->words.emplace_back(word.isList() ? fromList(word) : word);
    return code;
}

Value Code::toList() const {
    const Value list = Value::list();
    for (const Word& word : words) {
        const Ref<Code> nested = word.value.object<Code>();
        list.push(nested ? nested->toList() : word.value);
    }
    return list;
}

std::string Code::toString() const {
    std::vector<std::string> texts;
    for (const Word& word : words) texts.push_back(word.value.toText());
    return join(texts, " ");
}

std::string Code::annotated() const {
    std::vector<std::string> texts;
    Op before = Op::None;
    for (const Word& word : words) {
        if (const Ref<Code> nested = word.value.object<Code>()) {
            texts.push_back(fmt::format("[ {} ]", nested->annotated()));
        } else if (before == Op::LIT) {
            texts.push_back(fmt::format("{}:{}", typeName(word.value), word.value.toText()));
        } else {
            texts.push_back(word.value.toText());
        }
        // An operand is not an operation even when its text names one. LIT LIT ADD is listed as
        // "LIT string:LIT ADD", with ADD left untagged. Jump offsets need no case, as a number's
        // op is None.
        const bool is_operand = before == Op::LIT || before == Op::VAL;
        before = is_operand ? Op::None : word.op;
    }
    return join(texts, " ");
}

std::string_view typeName(const Value& value) {
    if (value.isMissing()) return "undefined";
    if (value.isBoolean()) return "boolean";
    if (value.isNumber()) return "number";
    if (value.isText()) return "string";
    return value.isFunction() || value.object<VmFunc>() ? "function" : "object";
}

}  // namespace apsis
