/*
 * Writes a Value as JSON into one growing string. write() picks the form, and lists and records
 * call it again for their members. open(), beginMember() and close() bracket that recursion and
 * share a depth and a flag, from which commas, line breaks and the nesting limit follow.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/json.h"
#include "base/text.h"

namespace apsis {
namespace {

// These two strings run in step: a character's place in the first is that of its escape letter in
// the second.
constexpr std::string_view kEscaped = "\"\\\b\f\n\r\t";
constexpr std::string_view kEscapeLetters = "\"\\bfnrt";

std::size_t plainLength(std::string_view text) {
    // Bytes of non-ASCII text fail this test whether char is signed or not: they are either
    // negative or above 0x7F.
    const auto is_plain = [](char c) { return c >= ' ' && c < '\x7f' && c != '"' && c != '\\'; };
    return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), is_plain) - text.begin());
}

class JsonWriter {
public:
    explicit JsonWriter(int indent) : indent_(indent) {}

    void write(const Value& value) {
        if (value.isText()) {
            writeText(value.text());
        } else if (value.isList()) {
            writeList(value);
        } else if (value.isRecord() || value.isObject()) {
            writeRecord(value);
        } else if (value.isBoolean() || (value.isNumber() && std::isfinite(value.toNumber()))) {
            out += value.toText();
        } else {
            out += "null";
        }
    }

    std::string out;

private:
    void writeText(std::string_view text) {
        out.reserve(out.size() + text.size() + 2);
        out += '"';
        for (std::size_t position = 0; position < text.size();) {
            // Most of most texts is plain ASCII, which goes over as it is.
            const std::size_t plain = plainLength(text.substr(position));
            if (plain > 0) {
                out.append(text.substr(position, plain));
                position += plain;
                continue;
            }
            if (text[position] == '"' || text[position] == '\\') {
                out.append({'\\', text[position++]});
                continue;
            }
            const char32_t code = nextCodePoint(text, position);
            // Larger codes must not be cut down to a char for the search: U+0122 would turn into
            // 0x22, the quotation mark.
            const std::size_t escape = code < 0x80 ? kEscaped.find(static_cast<char>(code)) : kEscaped.npos;
            if (escape != kEscaped.npos) {
                out += {'\\', kEscapeLetters[escape]};
            } else if (code < ' ') {
                out += fmt::format("\\u{:04x}", static_cast<unsigned>(code));
            } else {
                // Readers refuse half a surrogate pair, and one cut nick must not spoil a whole record.
                appendCodePoint(out, code >= 0xD800 && code <= 0xDFFF ? U'\uFFFD' : code);
            }
        }
        out += '"';
    }

    void writeList(const Value& list) {
        open('[');
        for (const Value& item : list.items()) {
            beginMember();
            write(item);
        }
        close(']');
    }

    void writeRecord(const Value& record) {
        open('{');
        for (const auto& [key, field] : record.entries()) {
            // Skipped before beginMember(), so that a field left out leaves no stray comma.
            if (field.isMissing() || field.isFunction()) continue;
            beginMember();
            writeText(key);
            out += indent_ > 0 ? ": " : ":";
            write(field);
        }
        close('}');
    }

    void open(char bracket) {
        if (++depth_ > kMaxJsonDepth) throw JsonError("the value contains itself or is nested too deeply");
        out += bracket;
        has_members_ = false;
    }

    void beginMember() {
        if (std::exchange(has_members_, true)) out += ',';
        breakLine();
    }

    void close(char bracket) {
        // Lowered before the line break, so the closing bracket is indented like the line that
        // opened it.
        --depth_;
        // An empty container gets no line break and stays "[]" or "{}". The flag ends up true in
        // either case, because the enclosing container now has a member: in [[],1] it brings the
        // comma before the 1.
        if (std::exchange(has_members_, true)) breakLine();
        out += bracket;
    }

    void breakLine() {
        if (indent_ > 0) out.append(1, '\n').append(static_cast<std::size_t>(depth_ * indent_), ' ');
    }

    int indent_;
    int depth_ = 0;
    bool has_members_ = false;
};

}  // namespace

std::string toJson(const Value& value, int indent) {
    JsonWriter writer(indent);
    writer.write(value);
    // A plain return would copy the text, since a member of a local variable is not moved by
    // itself.
    return std::move(writer.out);
}

}  // namespace apsis
