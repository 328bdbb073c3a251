/*
 * Checks how sprites are found by tag, which of them a modal lock leaves open to taps, and which
 * one a visibility queue shows. The three boxes stay alive through the fixture's references, so
 * what changes when they leave their parent is due to the removal and not to their destruction.
 */
#include "display/container_tags.h"
#include "display/modality.h"
#include "support/stage_environment.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TagsTest : public StageEnvironment, protected ContainerTags, protected Modality {
protected:
    Ref<UISprite> a = shownBox({0, 0, 5, 5});
    Ref<UISprite> b = shownBox({0, 0, 5, 5});
    Ref<UISprite> c = shownBox({0, 0, 5, 5});
};

TEST_F(TagsTest, SpritesAreFoundInTheOrderOfTheirFirstTagWhileTheyLast) {
    // This first tag puts b ahead of a, also in the results for "menu".
    tagContainer(b, "other");
    tagContainer(a, "menu");
    tagContainer(b, "menu");
    tagContainer(b, "menu");
    // Nothing else holds this sprite, so it is gone after the statement and must not be found.
    tagContainer(UISprite::create(), "menu");
    EXPECT_THAT(getContainers("menu"), ElementsAre(b, a));

    b->addChild(c);
    tagContainer(c, "inner");
    EXPECT_THAT(containerTags(c, true), ElementsAre("inner", "other", "menu"));
    b->removeFromParent();
    EXPECT_FALSE(getContainer("inner"));
    // b also had the tag but has left its parent, so a alone is counted.
    EXPECT_EQ(untagContainersByTag("menu"), 1);
    EXPECT_THAT(containerTags(a), IsEmpty());
}

TEST_F(TagsTest, OnlyTheTopLockAndExemptSpritesTakeTaps) {
    const auto locked = [&] {
        return std::vector{modalityIsLocked(a), modalityIsLocked(b), modalityIsLocked(c)};
    };
    // The newest lock decides by its tag: a shares "X" with c and stays open until c is removed
    // and "Y" is on top.
    modalityLock(a, "X");
    modalityLock(b, "Y");
    modalityLock(c, "X");
    EXPECT_THAT(locked(), ElementsAre(false, true, false));
    c->removeFromParent();
    EXPECT_THAT(locked(), ElementsAre(true, false, true));

    a->addChild(c);
    // A tag that merely looks like a modal one exempts nothing; modalityIgnor does, and it covers
    // the child c as well.
    tagContainer(a, "modal*ish");
    EXPECT_TRUE(modalityIsLocked(c));
    modalityIgnor(a);
    EXPECT_FALSE(modalityIsLocked(c));

    UISprite::unchild(b);
    modalityLock(b);
    EXPECT_THAT(modalLockTags(), IsEmpty());
}

TEST_F(TagsTest, AQueueShowsItsNewestEvenWithinOneMillisecond) {
    const auto visible = [&] { return std::vector{a->visible(), b->visible()}; };
    // The clock is not advanced between the calls, so the order of attaching has to decide.
    for (const Ref<UISprite>& sprite : {a, b, c}) attachVisibilityQueue(sprite, "alerts");
    EXPECT_THAT(visible(), ElementsAre(false, false));
    UISprite::unchild(c);
    EXPECT_THAT(visible(), ElementsAre(false, true));
    UISprite::unchild(a);
    EXPECT_TRUE(b->visible());
}

}  // namespace
}  // namespace apsis
