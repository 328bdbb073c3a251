// Help pages come from the network and are prose, so the reader bounds its depth and keeps the blanks
// between elements; the usual in-place parsers do neither.
#include <charconv>
#include <stdexcept>

#include "base/text.h"
#include "scene/xml.h"

namespace apsis {
namespace {

// The root is at depth 0. Reading recurses once per level, as do the tree's searches and its
// destruction, so this bounds their use of the stack as well.
constexpr int kMaxDepth = 200;
constexpr char32_t kLastCodePoint = 0x10FFFF;
// Counts from "&" through ";". The longest forms without leading zeros, "&#1114111;" and
// "&#x10FFFF;", are exactly 10 characters. The limit also keeps a stray "&" from searching far
// ahead for a semicolon.
constexpr size_t kLongestEntity = 10;
constexpr std::string_view kBlanks = " \t\r\n";

struct MalformedXml : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The character that "&name;" stands for, or 0.
char32_t entityCode(std::string_view name) {
    constexpr std::pair<std::string_view, char32_t> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", U'\u00A0'}};
    for (const auto& [known, code] : kNamed) {
        if (name == known) return code;
    }
    if (!name.starts_with('#')) return 0;
    const bool hex = name.starts_with("#x");
    const char* end = name.data() + name.size();
    uint32_t code = 0;
    // Every character must be a digit, so "#12a" gives 0. A bare "#" also gives 0, because code
    // keeps its initial value.
    if (std::from_chars(name.data() + (hex ? 2 : 1), end, code, hex ? 16 : 10).ptr != end) return 0;
    return code <= kLastCodePoint ? code : 0;
}

std::string resolveEntities(std::string_view raw) {
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        // The distance from "&" to ";": 3 for "&lt;", which leaves 2 characters for the name.
        const size_t length = raw[i] == '&' ? raw.substr(i, kLongestEntity).find(';') : raw.npos;
        const char32_t code = length == raw.npos ? 0 : entityCode(raw.substr(i + 1, length - 1));
        if (code) {
            appendCodePoint(text, code);
            // Lands on the ";", and the loop steps past it. What was appended is not scanned
            // again, so "&amp;lt;" becomes "&lt;" and not "<".
            i += length;
        } else {
            text += raw[i];
        }
    }
    return text;
}

}  // namespace

class XmlParser {
public:
    explicit XmlParser(std::string_view source) : rest_(source) {}

    XmlDocument readDocument() {
        accept("\uFEFF");
        skipToContent();
        auto root = std::make_shared<XmlNode>();
        readElement(*root, 0);
        skipToContent();
        if (!rest_.empty()) throw MalformedXml("content after the root element");
        return root;
    }

private:
    bool accept(std::string_view token) {
        if (!rest_.starts_with(token)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    void expect(std::string_view token) {
        if (!accept(token)) throw MalformedXml("expected " + std::string(token));
    }

    // A count of npos takes all that is left, so callers can pass the result of a find directly.
    std::string_view take(size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    // Without a closer the rest is used up and expect throws.
    std::string_view takeThrough(std::string_view closer) {
        const std::string_view inside = take(rest_.find(closer));
        expect(closer);
        return inside;
    }

    void skipBlanks() { take(rest_.find_first_not_of(kBlanks)); }

    bool skipRemark() {
        constexpr std::pair<std::string_view, std::string_view> kRemarks[] = {
            {"<!--", "-->"}, {"<?", "?>"}, {"<!DOCTYPE", ">"}};
        for (const auto& [opener, closer] : kRemarks) {
            if (!accept(opener)) continue;
            takeThrough(closer);
            return true;
        }
        return false;
    }

    void skipToContent() {
        do {
            skipBlanks();
        } while (skipRemark());
    }

    // Also skips the blanks after the name, which is what admits "a = '1'" and "</a >".
    std::string readName() {
        const std::string_view name = take(rest_.find_first_of(" \t\r\n<>/=\"'"));
        if (name.empty()) throw MalformedXml("expected a name");
        skipBlanks();
        return std::string(name);
    }

    void readAttribute(XmlNode& element) {
        std::string name = readName();
        expect("=");
        skipBlanks();
        // Anything but a single quote must be a double one, or expect throws.
        const std::string_view quote = rest_.starts_with('\'') ? "'" : "\"";
        expect(quote);
        element.attributes_.emplace_back(std::move(name), resolveEntities(takeThrough(quote)));
        skipBlanks();
    }

    // Fills a node that its owner has already created. On "<" the name and attributes are read,
    // then content until "</", whose name must equal the opening one; "/>" ends the element early
    // with no children.
    void readElement(XmlNode& element, int depth) {
        if (depth > kMaxDepth) throw MalformedXml("elements are nested too deeply");
        expect("<");
        element.name_ = readName();
        while (!accept(">")) {
            if (accept("/>")) return;
            readAttribute(element);
        }
        while (!accept("</")) readContent(element, depth);
        if (readName() != element.name_) throw MalformedXml("element " + element.name_ + " is not closed");
        expect(">");
    }

    void readContent(XmlNode& element, int depth) {
        // This check ends the caller's loop on truncated input; without it, empty text nodes would
        // be added forever.
        if (rest_.empty()) throw MalformedXml("element " + element.name_ + " is not closed");
        // Must precede the test for "<", or a comment would be read as an element. A comment
        // inside text splits it into two nodes.
        if (skipRemark()) return;
        // Each node lives in its own allocation, so this reference and the children's parent_
        // pointers stay valid when the vector grows.
        XmlNode& node = *element.children_.emplace_back(std::make_unique<XmlNode>());
        node.parent_ = &element;
        if (accept("<![CDATA[")) {
            // Taken as it stands: "&amp;" inside CDATA remains five characters.
            node.text_ = takeThrough("]]>");
        } else if (rest_.starts_with('<')) {
            readElement(node, depth + 1);
        } else {
            // Never empty, since something is left and it does not start with "<". Runs of blanks
            // alone are kept too.
            node.text_ = resolveEntities(take(rest_.find('<')));
        }
    }

    std::string_view rest_;
};

// Malformed input ends here as null; other exceptions pass through. The tree copies its strings,
// so source need only last for the call. On success error is left untouched.
XmlDocument XmlNode::parse(std::string_view source, std::string* error) {
    try {
        return XmlParser(source).readDocument();
    } catch (const MalformedXml& reason) {
        if (error) *error = reason.what();
        return nullptr;
    }
}

}  // namespace apsis
