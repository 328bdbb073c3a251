/*
 * Looks things up in a finished XML tree and writes it back out as text. The single-result lookups
 * stop at the first match, while the others gather all matches in document order; both rely on
 * matches to pass over text runs. Writing recurses through write into one shared string, with
 * writeEscaped handling text and attribute values.
 */
#include "scene/xml.h"

#include <cmath>

#include "base/number.h"

namespace apsis {
namespace {

void writeEscaped(std::string_view text, bool in_attribute, std::string& out) {
    constexpr std::string_view kNoBreakSpace = "\u00A0";
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i).starts_with(kNoBreakSpace)) {
            out += "&nbsp;";
            // The no-break space takes more than one byte, so this skips the rest of it; the
            // loop's own step covers the last.
            i += kNoBreakSpace.size() - 1;
        } else if (text[i] == '&') {
            out += "&amp;";
        } else if (text[i] == '<') {
            out += "&lt;";
        } else if (text[i] == '>') {
            out += "&gt;";
        } else if (text[i] == '"' && in_attribute) {
            out += "&quot;";
        } else {
            out += text[i];
        }
    }
}

}  // namespace

// Null means missing, which an empty value is not. If a name occurs twice, the first one wins.
const std::string* XmlNode::findAttribute(std::string_view name) const {
    for (const auto& [key, value] : attributes_) {
        if (key == name) return &value;
    }
    return nullptr;
}

bool XmlNode::hasAttribute(std::string_view name) const {
    return findAttribute(name) != nullptr;
}

std::string XmlNode::attribute(std::string_view name, std::string_view fallback) const {
    const std::string* value = findAttribute(name);
    return value ? *value : std::string(fallback);
}

double XmlNode::number(std::string_view name, double fallback) const {
    const std::string* text = findAttribute(name);
    if (!text) return fallback;
    const double value = parseLeadingNumber(*text);
    return std::isfinite(value) ? value : fallback;
}

const XmlNode* XmlNode::child(std::string_view name) const {
    for (const auto& node : children_) {
        if (node->matches(name)) return node.get();
    }
    return nullptr;
}

// The pointers are borrowed from this tree and last only as long as it does.
std::vector<const XmlNode*> XmlNode::children(std::string_view name) const {
    std::vector<const XmlNode*> found;
    for (const auto& node : children_) {
        if (node->matches(name)) found.push_back(node.get());
    }
    return found;
}

// Depth first, each node before its own children: in <a><b><c/></b><c/></a>, asking a for "c"
// gives the one inside b. The node itself is not a candidate.
const XmlNode* XmlNode::descendant(std::string_view name) const {
    for (const auto& node : children_) {
        if (node->matches(name)) return node.get();
        if (const XmlNode* deeper = node->descendant(name)) return deeper;
    }
    return nullptr;
}

std::vector<const XmlNode*> XmlNode::descendants(std::string_view name) const {
    std::vector<const XmlNode*> found;
    collect(name, found);
    return found;
}

void XmlNode::collect(std::string_view name, std::vector<const XmlNode*>& found) const {
    for (const auto& node : children_) {
        if (node->matches(name)) found.push_back(node.get());
        node->collect(name, found);
    }
}

// Joins the runs in order with nothing between them: <p>a<b>b</b>c</p> gives "abc".
std::string XmlNode::text() const {
    std::string all = text_;
    for (const auto& node : children_) all += node->text();
    return all;
}

std::string XmlNode::toString() const {
    std::string out;
    write(out);
    return out;
}

void XmlNode::write(std::string& out) const {
    // Quotes stay bare here, as only attribute values are delimited by them. Text that came from
    // CDATA is written escaped.
    if (!isElement()) return writeEscaped(text_, false, out);
    out += '<' + name_;
    for (const auto& [key, value] : attributes_) {
        out += ' ' + key + "=\"";
        writeEscaped(value, true, out);
        out += '"';
    }
    // An element read as <a></a> therefore comes back as <a/>.
    if (children_.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const auto& node : children_) node->write(out);
    out += "</" + name_ + '>';
}

}  // namespace apsis
