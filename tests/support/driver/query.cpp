/*
 * Builds the tests that pick nodes on screen, each with a description for failure messages, and
 * lists the shown nodes to try them on. Wanted and shown texts go through the same clean-up before
 * they are compared, so a test may write a text with or without markup. The finished queries own
 * copies of what they compare with and can outlive their arguments.
 */
#include "support/driver/query.h"

#include "base/text.h"
#include "core/string_util.h"
#include "display/container_tags.h"
#include "display/sprite.h"
#include "scene/scene.h"
#include "ui/bitmap_font_renderer.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

// Turns "<b>Play</b>&nbsp;now" and a line break into "Play now". Trimming comes last, so blanks
// made from entities at the ends go too; runs of blanks inside stay.
std::string plain(std::string_view markup) {
    std::string text = zunStringUtil::stripTags(UIHtmlLabel::replace_autos(std::string(markup)));
    for (const char* blank : {"&nbsp;", "\u00A0", "\n"}) text = replaceAll(text, blank, " ");
    return std::string(trimmed(text));
}

// A hidden node hides its whole subtree. A parent is listed before its children, which keeps the
// drawing order.
void collectShown(Node& node, std::vector<Ref<Node>>& nodes) {
    if (!node.visible() || node.alpha() == 0 || node.isDisposed()) return;
    nodes.emplace_back(&node);
    for (const Ref<Node>& child : node.children()) collectShown(*child, nodes);
}

}  // namespace

Query Query::inside(Query outer) const {
    return {description + " inside " + outer.description, [inner = matches, outer](Node& node) {
                if (!inner(node)) return false;
                // The climb starts at the node itself, so a node that matches both queries counts
                // as inside.
                Node* holder = &node;
                while (holder && !outer.matches(*holder)) holder = holder->parent();
                return holder != nullptr;
            }};
}

Query byTag(std::string tag) {
    return {"the tag \"" + tag + "\"", [tag](Node& node) {
                const Ref<UISprite> sprite = dynamic_cast<UISprite*>(&node);
                return sprite && ContainerTags::hasTag(sprite, tag);
            }};
}

// A node without text gives nullopt, which equals no string, so even an empty text matches only
// labels.
Query byText(std::string text) {
    return {"the text \"" + text + "\"",
            [wanted = plain(text)](Node& node) { return shownText(node) == wanted; }};
}

Query byTextPart(std::string text) {
    return {"a text with \"" + text + "\"", [wanted = plain(text)](Node& node) {
                const std::optional<std::string> shown = shownText(node);
                return shown && contains(*shown, wanted);
            }};
}

Query byPicture(std::string name) {
    return {"the picture \"" + name + "\"", [name](Node& node) { return contains(nameOf(node), name); }};
}

Query byName(std::string name) {
    return {"the node named \"" + name + "\"", [name](Node& node) { return node.name == name; }};
}

Query byNode(const Ref<Node>& wanted) {
    return {"the node \"" + (wanted ? nameOf(*wanted) : "null") + "\"",
            [wanted](Node& node) { return wanted == &node; }};
}

// An empty label gives an empty string, while a node that is no label, or a bitmap text not set
// yet, gives nullopt.
std::optional<std::string> shownText(Node& node) {
    if (const auto* label = dynamic_cast<UIHtmlLabel*>(&node)) return plain(label->original_text());
    const auto* glyphs = dynamic_cast<PDBitmapFontRenderer*>(&node);
    if (glyphs && glyphs->text()) return plain(*glyphs->text());
    return std::nullopt;
}

std::string nameOf(Node& node) {
    const auto* sprite = dynamic_cast<UISprite*>(&node);
    return sprite && !sprite->spr_dbgname.empty() ? sprite->spr_dbgname : node.name;
}

// The overlay is collected after the stage, so its nodes count as drawn on top.
std::vector<Ref<Node>> shownNodes() {
    std::vector<Ref<Node>> nodes;
    collectShown(scene().stage(), nodes);
    collectShown(scene().overlay(), nodes);
    return nodes;
}

}  // namespace apsis
