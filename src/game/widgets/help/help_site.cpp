/*
 * Turns the help site's pages into the data that the dialog shows. Both parsers first cut the
 * article element out of the page with `parseArticle`. `HelpIndex::parse` then flattens the nested
 * list of links into `pages_order`, tying sub pages to their section by id, and
 * `HelpArticle::parse` reduces an article to plain text and one picture. Lookups return pointers
 * and references into `pages_order`, which hold only while the index is unchanged.
 */
#include "game/widgets/help/help_site.h"

#include <algorithm>

#include "base/text.h"
#include "core/mixins.h"
#include "core/string_util.h"
#include "scene/xml.h"

namespace apsis {

namespace {

constexpr std::string_view kArticleStart = "<article";
constexpr std::string_view kArticleEnd = "</article>";
// Marks the id of an item that has a list inside. A sub page finds its section by adding the same
// suffix to the link of the item around it.
constexpr const char* kSectionSuffix = "_p";
// The two slashes of an https scheme stand at 6 and 7, so a search from 9 finds the slash after
// the host name.
constexpr std::size_t kPastScheme = 9;

XmlDocument parseArticle(std::string_view html) {
    // ASCII letters only, so that every offset found in the copy holds in the page too.
    std::string lower(html);
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const std::size_t end = lower.rfind(kArticleEnd);
    if (end == std::string::npos) return nullptr;

    for (std::size_t start = lower.find(kArticleStart); start < end;
         start = lower.find(kArticleStart, start + 1)) {
        // Accepts an opening tag only if letters, spaces, equals signs and double quotes are all
        // that stands before its closing bracket. A class of "main" passes; one with a digit or a
        // hyphen does not, and the search moves on. The search cannot run off the end, as the
        // closing tag found above stops it.
        const std::size_t close = lower.find_first_not_of(" =\"abcdefghijklmnopqrstuvwxyz", start + 1);
        if (lower[close] != '>') continue;
        std::string error;
        const XmlDocument article =
            XmlNode::parse(html.substr(start, end + kArticleEnd.size() - start), &error);
        if (!article) zunMixins::WARN("Can`t parse XML: " + error);
        return article;
    }
    return nullptr;
}

std::string linkTarget(const XmlNode* item) {
    const XmlNode* link = item && item->name() == "li" ? item->child("a") : nullptr;
    return link ? link->attribute("href") : "";
}

}  // namespace

HelpIndex HelpIndex::parse(std::string_view html, const std::string& index_url) {
    HelpIndex index;
    const XmlDocument article = parseArticle(html);
    if (!article) return index;
    const std::string site = index_url.substr(0, index_url.find('/', kPastScheme));
    for (const XmlNode* item : article->descendants("li")) {
        const std::string target = linkTarget(item);
        if (target.empty()) continue;
        HelpPage page = {.id = item->child("ul") ? target + kSectionSuffix : target,
                         .url = site + target,
                         .localized_title = item->child("a")->text()};
        // An item of the outer list has no list item around it, so this is the bare suffix, which
        // matches no section, and `parent_id` stays empty. A section is found only if
        // `descendants` gives it before its sub pages.
        const std::string section_id = linkTarget(item->parent()->parent()) + kSectionSuffix;
        for (HelpPage& section : index.pages_order) {
            if (section.id != section_id) continue;
            page.parent_id = section_id;
            section.sub_pages_ids.push_back(page.id);
        }
        // Added after the loop, since growing the vector could invalidate the `section` reference.
        index.pages_order.push_back(std::move(page));
    }
    return index;
}

const HelpPage* HelpIndex::find(std::string_view id) const {
    const auto found = std::find_if(pages_order.begin(), pages_order.end(),
                                    [&](const HelpPage& page) { return page.id == id; });
    return found == pages_order.end() ? nullptr : &*found;
}

// An exact id wins over an earlier page that merely contains it. An empty id is part of every id
// and so gives the first page. The index must not be empty.
const HelpPage& HelpIndex::resolve(std::string_view id) const {
    if (const HelpPage* exact = find(id)) return *exact;
    for (const HelpPage& page : pages_order) {
        if (contains(page.id, id)) return page;
    }
    return pages_order.front();
}

// Goes one level down at most: a first sub page that is itself a section is returned as it is.
const HelpPage& HelpIndex::contentOf(const HelpPage& page) const {
    return page.sub_pages_ids.empty() ? page : resolve(page.sub_pages_ids.front());
}

std::optional<HelpArticle> HelpArticle::parse(std::string_view html) {
    const XmlDocument article = parseArticle(html);
    const XmlNode* body = article ? article->descendant("div") : nullptr;
    if (!body) return std::nullopt;
    // Only the first paragraph is searched, so a picture further down does not become the top one.
    const XmlNode* paragraph = body->descendant("p");
    const XmlNode* picture = paragraph ? paragraph->descendant("img") : nullptr;

    std::string text = replaceAll(body->toString(), "&nbsp;", " ");
    // Breaks become newlines before the remaining tags are stripped, or the lines would run
    // together. The newline from the first paragraph's tag then falls to the trimming.
    text = zunStringUtil::gsubArray(text, {"<p>", "<br>", "<br/>", "<br />"}, "\n");
    return HelpArticle{.text = zunStringUtil::trimAll(zunStringUtil::stripTags(text)),
                       .top_img = picture ? picture->attribute("src") : ""};
}

}  // namespace apsis
