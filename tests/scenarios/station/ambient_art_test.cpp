// The self-running decorations, in the running game.
#include <gmock/gmock.h>

#include "audio/host_specials.h"
#include "game/station/backdrops.h"
#include "game/station/panel_art.h"
#include "station_steps.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

Ref<UISprite> show(const Ref<UISprite>& art, double x = 0, double y = 0) {
    art->moveBy(x, y);
    zunStateMan::overlayLayer(Constants::UISTATE_USERTASKS)->addChild(art);
    return art;
}

TEST(PanelArt, KeepsMovingWithinItsBudgetAndEndsWithItsPanel) {
    GameDriver game({.player = veteran()});
    enterStation(game);
    game.wait(10'000);
    // The baseline is taken before the first decoration is built, so the count at the end can show
    // whether their nodes are gone.
    const int nodes_before = Node::liveCount();

    const auto columns = show(PanelArt::initAbstra7(400, 150), 60, 300);
    const auto maze = show(PanelArt::initAbstra6(400, 150), 483, 300);
    const auto snakes = show(PanelArt::initAbstra5(-1, -1), 906, 300);
    const auto burst = show(PanelArt::initAbstra11(1), 333, 480);
    const auto marks = [&](const Ref<UISprite>& art, const char* picture) {
        return game.findAll(byPicture(picture).inside(byNode(art)));
    };

    game.wait(3000);
    EXPECT_THAT(marks(columns, "bo_slide3"), testing::IsEmpty());
    EXPECT_EQ(marks(columns, "bo_slide1").front()->position(), Point(0, 133));
    // Five seconds have now passed in all. The way out began at x = 0 with bo_slide1; the way back
    // uses bo_slide3, and its first mark stands at x = 54 * 7 = 378.
    game.wait(2000);
    EXPECT_EQ(marks(columns, "bo_slide3").front()->position(), Point(54 * 7, 133)) << "the way back";

    // Reduces the maze's second child to one flag per mark, true above half opacity, so that two
    // moments can be compared as plain vectors. There are 3 * 133 = 399 flags.
    const auto walls = [&] {
        std::vector<bool> shown;
        for (const Ref<Node>& mark : maze->childAt(1)->children()) shown.push_back(mark->alpha() > 0.5);
        return shown;
    };
    const std::vector<bool> first_walls = walls();
    EXPECT_EQ(first_walls.size(), 3U * 133);
    game.picture("panel_art", 20'000);
    EXPECT_NE(walls(), first_walls);

    // Both bounds are included: between(3, 6) accepts 3, 4, 5 or 6 nodes. The lower one shows that
    // the art is alive, the upper one is its budget.
    const auto between = [](std::size_t least, std::size_t most) {
        return testing::SizeIs(testing::AllOf(testing::Ge(least), testing::Le(most)));
    };
    EXPECT_THAT(marks(columns, "bo_slide"), between(55, 55 * 20));
    EXPECT_THAT(marks(maze, "dot_active"), between(3, 6));
    EXPECT_THAT(marks(snakes, "dot_active"), between(2, 6));
    EXPECT_THAT(marks(snakes, "bo_slide"), between(10, 190));
    EXPECT_THAT(marks(burst, "dot_star"), between(12, 25));

    for (const auto& art : {columns, maze, snakes, burst}) UISprite::unchild(art);
    game.wait(1000);
    EXPECT_LE(Node::liveCount(), nodes_before + 2) << "a button's glint may be passing";
}

TEST(PanelArt, AlternatingColumnsHangFromTheTopOnTheWayBack) {
    GameDriver game({.player = veteran()});
    enterStation(game);
    const auto columns = show(PanelArt::initAbstra7(400, 150, 1));
    // This is the same moment as in the test above, but with 1 as the third argument bo_slide3
    // sits at y = 0 instead of 133.
    game.wait(5000);
    EXPECT_EQ(game.findAll(byPicture("bo_slide1").inside(byNode(columns))).front()->y(), 133);
    EXPECT_EQ(game.findAll(byPicture("bo_slide3").inside(byNode(columns))).front()->position(),
              Point(54 * 7, 0));
}

TEST(PanelArt, TilesCoverAShapeOnceAndAFieldGetsItsBackdrop) {
    GameDriver game({.player = veteran()});
    enterStation(game);
    const double side = UISprite::wrapAround("bo_slide1")->width() - 2;
    // Sums the tiles' areas, taking each tile as a square. With a side of 20, a tile scaled to 0.5
    // adds 10 * 10 = 100. Overlaps would push the sum above the shape's area and gaps would pull
    // it below.
    const auto coveredBy = [side](int mode) {
        double area = 0;
        const auto shape = PanelArt::renderShape({"bo_slide1"}, mode, 100, 100, 50);
        for (const Ref<Node>& tile : shape->children()) area += std::pow(side * tile->scaleX(), 2);
        return area;
    };
    EXPECT_NEAR(coveredBy(PanelArt::kSquare), 100 * 100, 1);
    // A circle 100 across has an area of pi * 50 * 50, about 7854, which the tiles must exceed.
    // The margin up to 9200 leaves room for corners that stick out over the rim.
    EXPECT_THAT(coveredBy(PanelArt::kCircle), testing::AllOf(testing::Gt(7854), testing::Lt(9200)));

    const auto field = UISprite::create();
    PanelArt::initAbstra4(field, {show(UISprite::wrapAround("dot_star"), 300, 300)});
    EXPECT_EQ(field->width(), 1366);
}

TEST(Backdrops, TheSunGlowsByTheGraphicsLevel) {
    GameDriver game({.player = veteran()});
    enterStation(game);
    struct Case {
        int level;
        int layers;
        BlendMode top_blend;
    };
    for (const Case& expected :
         {Case{1, 1, BlendMode::Inherit}, Case{2, 3, BlendMode::Inherit}, Case{4, 3, BlendMode::Screen}}) {
        zunHostSpecials::enableGraphS(expected.level);
        const auto sun = show(Backdrops::createSol());
        EXPECT_EQ(sun->numChildren(), expected.layers);
        EXPECT_EQ(sun->children().back()->blendMode(), expected.top_blend);
    }
}

TEST(Backdrops, TheStationBobsUnlessItHasGone) {
    GameDriver game({.player = veteran()});
    enterStation(game);
    const auto staying = show(Backdrops::createStancia(2));
    const auto leaving = show(Backdrops::createStancia());
    // This reference keeps the body readable after its station has left the scene. After 5.8
    // seconds the staying body has risen to about -5, while the detached one still reads 0.
    const Ref<Node> gone_body = leaving->childAt(0);
    game.wait(700);
    EXPECT_EQ(staying->childAt(0)->y(), 0);
    UISprite::unchild(leaving);
    game.wait(5100);
    EXPECT_NEAR(staying->childAt(0)->y(), -5, 0.2);
    EXPECT_EQ(gone_body->y(), 0);
}

}  // namespace
}  // namespace apsis
