/*
 * Cuts a tutorial text into pages and turns the attributes of each into a typed record. splitPages
 * finds the page elements, or takes the whole text as one page, and keeps the attributes as raw
 * text. readPageRecord then looks up each name in that text and merges the result with the
 * caller's options and the defaults. Which of the three wins differs from field to field.
 */
#include "game/widgets/tutorial/page_markup.h"

#include "base/number.h"
#include "base/text.h"
#include "core/string_util.h"

namespace apsis {

namespace {

constexpr int kShortestText = 3;

void addPage(std::vector<PageSource>& pages, PageSource page) {
    // The length is counted with markup included, so a text of just "<br>" passes.
    if (length16(page.text) < kShortestText) return zunMixins::LOG("showTutorPage: skipped, no text");
    // The attributes of a "<tutor" element replace those of the page element altogether; the two
    // sets are not merged.
    if (contains(page.text, "<tutor")) page.attributes = zunStringUtil::between(page.text, "<tutor", ">");
    pages.push_back(std::move(page));
}

// Unlike the attributes of inline blocks, these need no blank in front.
std::optional<std::string> findAttribute(std::string_view attributes, const std::string& name) {
    // The equals sign and quote belong to the marker, so "next_label" does not match
    // "next_label2='...'". A value without a closing quote runs to the end of the attributes.
    const std::string marker = name + "='";
    const std::size_t at = attributes.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = attributes.substr(at + marker.size());
    return std::string(rest.substr(0, rest.find('\'')));
}

}  // namespace

std::vector<PageSource> splitPages(const std::string& text) {
    std::vector<PageSource> pages;
    if (!contains(text, "<page")) addPage(pages, {.text = text});
    int number = 0;
    // The number goes up for skipped pages too: if the second of three is too short, the others
    // keep 1 and 3.
    for (const std::string& element : zunStringUtil::betweenAll(text, "<page", "</page>")) {
        // The first '>' ends the attributes, so no attribute value may contain one. Without any
        // '>' the body is empty and the page is skipped.
        const std::size_t body = element.find('>');
        addPage(pages, {element.substr(0, body), body == std::string::npos ? "" : element.substr(body + 1),
                        ++number});
    }
    return pages;
}

PageRecord readPageRecord(const std::string& attributes, const TutorialOptions& options) {
    const auto text = [&](const std::string& name, const std::string& def = {}) {
        // The default stands in only for a missing attribute. One that is present but empty, such
        // as next_label='', yields an empty text.
        return findAttribute(attributes, name).value_or(def);
    };
    const auto number = [&](const std::string& name, const std::string& def) {
        return toInt(textToNumber(text(name, def)));
    };

    PageRecord page;
    page.tutorial_attrs = attributes;
    // For the title the caller's option beats the attribute, while for the next label below the
    // attribute beats the option.
    page.title = options.page_title.value_or(text("title", _l("LABEL.HELP.TITLE")));
    page.next_bt = text("next_label", options.next_bt.value_or(_l("LABEL.TUTORIAL.NEXT")));
    page.next_bt2 = text("next_label2");
    page.next_bt2_url = text("next_label2Url");
    page.closeWith = text("closeWith");
    page.closeWithHint = text("closeWithHint");
    page.modallock = number("lockui", "1") > 0;
    // The page is dimmed only if the attribute and the caller both allow it and no control beneath
    // has to be tapped.
    page.aclosedim = number("dimui", "1") > 0 && options.dim && page.closeWith.empty();
    page.headerimg = text("headerUrl");
    page.headerimg_size = text("headerUrlWH");
    page.footerimg = text("footerUrl");
    page.leftimg = options.leftimg.value_or(text("leftUrl"));
    page.rightimg = options.rightimg.value_or(text("rightUrl"));
    page.soundeff = text("sound");
    page.soundeff_prevent_sec = options.soundeff_prevent_sec;
    page.soundvovr = text("voiceover");
    page.style = text("style");
    page.bg_style = options.bg_style.value_or(tutorialSettings().bg_style);
    // With a blank in front, so that no longer name that ends in x or y is taken for these.
    page.fracpos = Placement().shifted(number(" x", "0"), number(" y", "0"));
    page.arrowTo = text("arrowTo");
    page.arrowClose = text("arrowClose", "20");
    page.arrowType = number("arrowType", "0");
    return page;
}

}  // namespace apsis
