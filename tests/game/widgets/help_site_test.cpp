/*
 * Feeds small HTML pieces to the parsers of the help index and of a help article, and checks the
 * resulting pages, links and text, as well as which input is refused.
 */
#include "game/widgets/help/help_site.h"

#include <gmock/gmock.h>

#include "support/core_environment.h"

namespace apsis {
namespace {

TEST(HelpSite, ReadsNestedListsAsSections) {
    const HelpIndex index = HelpIndex::parse(R"(<article id="a1">no</article><article class="page"><ul>
        <li>No link</li>
        <li><a href="/w/city">Город</a><ul><li><a href="/w/city-mail">Почта</a></li></ul></li>
        </ul></article><br>)",
                                             "https://help.example/w/index");
    // The item without a link and the article without the "page" class add nothing. The outer link
    // becomes a section, whose id with "_p" is the parent of the nested page.
    ASSERT_EQ(index.pages_order.size(), 2u);
    const HelpPage& mail = index.resolve("mail");
    EXPECT_EQ(mail.url, "https://help.example/w/city-mail");
    EXPECT_EQ(mail.parent_id, "/w/city_p");
    // An unknown name still resolves to a page. Comparing addresses shows that the index hands out
    // its own object, not a copy.
    EXPECT_EQ(&index.contentOf(index.resolve("no such page")), &mail);
}

TEST(HelpSite, ReducesAnArticleToHarmlessText) {
    const auto article = HelpArticle::parse(
        R"(<article><div><p><img src="/a.png"/><img src="/b.png"/></p><p>Раз&nbsp;<span>два</span><br/>)"
        R"(<inline method="OPEN_URL"/>&lt;b&gt;</p></div></article>)");
    ASSERT_TRUE(article);
    EXPECT_EQ(article->top_img, "/a.png");
    // The escaped brackets stay escaped, so they can't turn into a tag when the text is shown as
    // markup later. The break becomes a newline and the inline element vanishes.
    EXPECT_EQ(article->text, "Раз два\n&lt;b&gt;");
}

TEST(HelpSite, RefusesWhatIsNoSingleArticle) {
    CoreEnvironment core;
    for (const char* html : {"", "</article><article>", "<article><p/></article>", "<article><div></article>",
                             "<article><div/></article><article><div/></article>"}) {
        EXPECT_FALSE(HelpArticle::parse(html)) << html;
    }
    // All five inputs are refused, but just two of the refusals leave a warning.
    EXPECT_EQ(core.warnings.size(), 2u);
}

}  // namespace
}  // namespace apsis
