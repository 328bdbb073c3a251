// A small XML reader for atlases, fonts, particle emitters and help pages. A document is a tree of plain
// values; keep it in a `std::shared_ptr<const XmlNode>` to share it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace apsis {

// An element, or a run of text (which has no name).
class XmlNode {
public:
    XmlNode() = default;
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    // The root element, or null with the reason in `error`. Besides XML's own entities it knows "&nbsp;";
    // other names stay as they are written. Comments, the prolog and the doctype are dropped.
    static std::shared_ptr<const XmlNode> parse(std::string_view source, std::string* error = nullptr);

    bool isElement() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    const XmlNode* parent() const { return parent_; }

    bool hasAttribute(std::string_view name) const;
    std::string attribute(std::string_view name, std::string_view fallback = {}) const;
    // `fallback` when the attribute is missing or is not a finite number.
    double number(std::string_view name, double fallback = 0) const;

    // The queries give elements in document order; an empty name matches every element.
    const XmlNode* child(std::string_view name) const;
    std::vector<const XmlNode*> children(std::string_view name = {}) const;
    const XmlNode* descendant(std::string_view name) const;
    std::vector<const XmlNode*> descendants(std::string_view name = {}) const;

    // All the text inside, with entities resolved.
    std::string text() const;
    // The node as XML again, with no white space added. A no-break space is written "&nbsp;".
    std::string toString() const;

private:
    friend class XmlParser;

    bool matches(std::string_view name) const { return isElement() && (name.empty() || name == name_); }
    const std::string* findAttribute(std::string_view name) const;
    void collect(std::string_view name, std::vector<const XmlNode*>& found) const;
    void write(std::string& out) const;

    std::string name_;
    std::string text_;
    std::vector<std::pair<std::string, std::string>> attributes_;
    std::vector<std::unique_ptr<XmlNode>> children_;
    const XmlNode* parent_ = nullptr;
};

using XmlDocument = std::shared_ptr<const XmlNode>;

}  // namespace apsis
