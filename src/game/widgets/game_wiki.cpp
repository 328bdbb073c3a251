/*
 * Shows a help page by running `ShowWikiHelp` again after each download until nothing is missing.
 * With nothing loaded, the first pass fetches the index, the second shows the tabs and fetches the
 * article, and the third shows both. The index, the articles and the loading flag live in one
 * `Browser` for the whole run, and the flag lets only one download run at a time.
 */
#include "game/widgets/game_wiki.h"

#include <map>

#include "assets/asset_man.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "game/widgets/help/help_dialog.h"
#include "net/url_poster.h"
#include "ui/game_anims.h"

namespace apsis {

GameWiki::Config GameWiki::config_default;

namespace {

struct Browser {
    std::optional<HelpIndex> pages_index;
    // Keyed by address and not by page id, so a section and its first sub page share one article.
    std::map<std::string, HelpArticle> content;  // By address.
    bool loading = false;
};

Browser& browser() {
    static Browser state;
    return state;
}

void setLoading(bool loading) {
    browser().loading = loading;
    GameAnims::showAnimatedPreloader2(loading ? 1 : 0);
}

// A failure leaves nothing behind, so the next call tries again.
void download(const std::string& url, std::function<void(const std::string& html)> onPage) {
    const auto fail = [url](const HttpResponse& response) {
        setLoading(false);
        zunMixins::WARN("ShowWikiHelp: cannot load " + url, response.describe());
    };
    const auto succeed = [onPage = std::move(onPage)](const HttpResponse& response) {
        // The flag must fall before `onPage` runs, since that calls `ShowWikiHelp` again, which
        // ignores calls while the flag is up.
        setLoading(false);
        onPage(response.body);
    };
    setLoading(true);
    UrlPoster::postUrl_CB1(url, {}, {.onError = fail, .onOk = succeed});
}

void loadIndex(const std::string& page_id) {
    const std::string url = zunAssetMan::getFullUrl(_l(GameWiki::config_default.strid_indexurl));
    zunMixins::LOG("ShowWikiHelp: loading index " + url);
    download(url, [url, page_id](const std::string& html) {
        browser().pages_index = HelpIndex::parse(html, url);
        GameWiki::ShowWikiHelp(page_id);
    });
}

void loadArticle(const std::string& url, const std::string& page_id) {
    zunMixins::WARN(fmt::format("ShowWikiHelp: loading {}, url={}", page_id, url));
    download(url, [url, page_id](const std::string& html) {
        const std::optional<HelpArticle> article = HelpArticle::parse(html);
        // Nothing is stored and the dialog is not rebuilt, so it stays with its tabs alone, and
        // the next call for the page downloads it again.
        if (!article) return zunMixins::WARN("ShowWikiHelp: no article in " + url);
        browser().content[url] = *article;
        GameWiki::ShowWikiHelp(page_id);
    });
}

}  // namespace

void GameWiki::ShowWikiHelp(const std::string& page_id) {
    zunMixins::LOG("ShowWikiHelp: " + page_id);
    if (browser().loading) return zunMixins::LOG("ShowWikiHelp: ignored, in progress");
    if (!browser().pages_index) return loadIndex(page_id);
    const HelpIndex& index = *browser().pages_index;
    // An index that parsed to no pages still counts as loaded: it is not fetched again, and
    // `resolve`, which needs at least one page, is not reached.
    if (index.pages_order.empty()) return;

    const HelpPage& page = index.resolve(page_id);
    zunMixins::STAT_HIT({.manual = true, .page = zunConfigs::GA_PATHS.WIKI + page.id});
    const std::string& url = index.contentOf(page).url;
    const auto cached = browser().content.find(url);
    const HelpArticle* article = cached == browser().content.end() ? nullptr : &cached->second;
    // Shown before the article is there, so that the tabs appear at once. The download then
    // carries the resolved `page.id`, which finds the same page again by an exact match.
    showHelpDialog(index, page, article);
    if (!article) loadArticle(url, page.id);
}

}  // namespace apsis
