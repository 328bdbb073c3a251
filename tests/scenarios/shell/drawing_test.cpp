// Drawing only what changed shows what drawing everything would. On each main screen the player hovers,
// presses, watches the animations, scrolls, opens and closes a dialog, sees a text change and resizes the
// window, and watches it larger for a while; after every frame the picture is compared with a whole redraw,
// pixel for pixel.
#include <gmock/gmock.h>

#include "app/application.h"
#include "scenarios/battle/battle_steps.h"
#include "scenarios/shop/shop_steps.h"
#include "scenarios/social/peer.h"
#include "scenarios/story/reader.h"
#include "scene/scene.h"
#include "support/city_steps.h"
#include "ui/bitmap_font_renderer.h"
#include "ui/dialog.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

struct Screen {
    const char* name;
    bool is_first_visit;
    void (*open)(GameDriver& game);
};

const Screen kScreens[] = {
    {"station", false, [](GameDriver&) {}},
    {"story", true, &waitForTalk},
    {"city", false, [](GameDriver& game) { goToCity(game); }},
    {"hangar", false,
     [](GameDriver& game) {
         goToCity(game);
         game.tap(byTag(MainCity::kFittingButtonTag));
         waitForRoom(game, Constants::UISTATE_MAINZMOD);
     }},
    {"shop", false,
     [](GameDriver& game) {
         goToCity(game);
         game.tap(byTag("city_magbt"));
     }},
    {"chat", false,
     [](GameDriver& game) {
         game.waitUntil("the chat is joined", &MenuChat::isChatJoined);
         game.waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
         openChat(game);
     }},
    {"battle", false,
     [](GameDriver& game) {
         goToCity(game);
         tapLocation(game, 0);
         waitForBattle(game);
     }},
};

class SamePixels : public testing::TestWithParam<Screen> {
protected:
    SamePixels() {
        GameOptions options{.gl = true};
        if (!GetParam().is_first_visit) options.player = kira();
        game_ = std::make_unique<GameDriver>(std::move(options));
        game_->logIn();
        GetParam().open(*game_);
        game_->wait(700);
        game_->ticked.connect([this] { compare(); });
    }

    // Draws as the game's frame does, then everything.
    void compare() {
        game_->application().draw();
        const Pixels shown = scene().picture();
        const Pixels whole = scene().capture();
        ++frames_;
        if (shown.rgba == whole.rgba || ++failures_ > 3) return;
        int differing = 0;
        Rect where;
        for (int y = 0; y < whole.height; ++y) {
            for (int x = 0; x < whole.width; ++x) {
                if (shown.argbAt(x, y) == whole.argbAt(x, y)) continue;
                const Rect pixel(x, y, 1, 1);
                where = differing++ ? where.united(pixel) : pixel;
            }
        }
        ADD_FAILURE() << GetParam().name << ", while " << doing_ << ": " << differing
                      << " pixels differ within " << where.x << "," << where.y << " " << where.width << "x"
                      << where.height;
    }

    GameDriver& game() { return *game_; }

    std::unique_ptr<GameDriver> game_;
    std::string doing_;
    int frames_ = 0;
    int failures_ = 0;
};

TEST_P(SamePixels, AfterEveryFrame) {
    const Point centre = scene().stage().area().center();
    doing_ = "hovering";
    for (int step = 0; step < 24; ++step) game().moveTo(centre + Point::polar(320, step / 4.0));

    doing_ = "pressing";
    game().moveTo(centre + Point(0, 200));
    game().platform().input().press();
    game().wait(200);
    game().moveTo({5, 5});
    game().platform().input().release();
    game().wait(100);

    doing_ = "watching the animations";
    game().wait(600);

    doing_ = "scrolling";
    game().moveTo(centre);
    game().turnWheel(-2);
    game().wait(300);
    game().turnWheel(2);
    game().wait(300);

    doing_ = "opening and closing a dialog";
    const Ref<UISprite> alert = UIDialog::showAlert("Проверка связи", {.alt_closable = true});
    game().wait(600);
    game().pressKey(Key::kEscape);
    game().waitUntilGone(byNode(alert));
    game().wait(400);

    doing_ = "changing a text";
    const Query label = {"a label", [](Node& node) {
                             return dynamic_cast<UIHtmlLabel*>(&node) ||
                                    dynamic_cast<PDBitmapFontRenderer*>(&node);
                         }};
    const Ref<Node> shown = game().find(label);
    ASSERT_TRUE(shown);
    for (const char* text : {"Новые слова, и длиннее прежних", "Коротко"}) {
        if (auto* html = dynamic_cast<UIHtmlLabel*>(shown.get())) html->update_text(text);
        if (auto* glyphs = dynamic_cast<PDBitmapFontRenderer*>(shown.get())) glyphs->setText(text);
        game().wait(100);
    }

    doing_ = "resizing the window";
    game().platform().window().resize({1000, 700});
    game().wait(300);
    // Long enough for a backdrop that the larger window scales to be kept as a picture and copied.
    doing_ = "watching a larger window";
    game().platform().window().resize({1920, 1080});
    game().wait(900);
    game().platform().window().resize({1366, 768});
    game().wait(300);
    EXPECT_GT(frames_, 100);
}

// The bubbles of a talk slide, grow and climb over one another, and their words over their plates: each
// frame of a reading shows what a whole redraw would, so no word is left behind where it was.
TEST(Reading, EveryFrameOfATalkShowsTheSamePixelsAsAWholeRedraw) {
    GameDriver game({.gl = true});
    game.logIn();
    waitForTalk(game);
    int frames = 0;
    int differing = 0;
    game.ticked.connect([&] {
        game.application().draw();
        const Pixels shown = scene().picture();
        ++frames;
        if (shown.rgba != scene().capture().rgba) ++differing;
    });
    // At a reader's pace, so that every animation runs to its end.
    const auto readOn = [&] {
        for (int taps = 0; taps < 40 && footerButtons(game).empty(); ++taps) {
            game.tapAt(kEmptySpot);
            game.wait(400);
        }
    };
    readOn();
    game.tap(byNode(footerButtons(game).back()));
    readOn();
    EXPECT_GT(frames, 300);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, SamePixels, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace apsis
