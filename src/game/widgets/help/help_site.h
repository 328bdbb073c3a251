// Reads the pages of the help site. All that counts of a page is its "article" element, which must be XML.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace apsis {

struct HelpPage {
    std::string id;  // The link's target; a section's ends in "_p".
    std::string url;
    std::string localized_title;
    std::string parent_id;  // Empty at the top level.
    std::vector<std::string> sub_pages_ids;
};

struct HelpIndex {
    // From the nested lists of links on the index page. Empty when that does not parse.
    static HelpIndex parse(std::string_view html, const std::string& index_url);

    const HelpPage* find(std::string_view id) const;
    // The page with that id, else the first whose id contains it, else the first. There must be one.
    const HelpPage& resolve(std::string_view id) const;
    // What a page shows: itself or, for a section, its first sub-page.
    const HelpPage& contentOf(const HelpPage& page) const;

    std::vector<HelpPage> pages_order;
};

struct HelpArticle {
    static std::optional<HelpArticle> parse(std::string_view html);

    std::string text;     // Without tags, but with its entities.
    std::string top_img;  // Empty for none.
};

}  // namespace apsis
