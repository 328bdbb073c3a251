/*
 * Builds item icons, rows, counters and the blocks that markup can place inside a text, then
 * checks them by their visible texts, by taps and by pictures. Blocks are reached in three ways:
 * straight from the table of factories, inside a label, or placed on the bench by position. The
 * item ids refer to the shared catalogue, and two scenarios change an entry there before building
 * from it. Prices and names in the expectations therefore depend on the catalogue the scenario
 * runs with.
 */
#include "core/i18n.h"
#include "game/widgets/artk_icon.h"
#include "game/widgets/game_wiki.h"
#include "game/widgets/html_traits.h"
#include "scenarios/widgets/widget_scenario.h"
#include "ui/feature_looks.h"
#include "ui/html_label.h"
#include "ui/list.h"

namespace apsis {
namespace {

using Items = WidgetScenario;

TEST_F(Items, SlotsLockCountAndAnswerTaps) {
    std::string taps;
    std::vector<Ref<UISprite>> slots;
    for (const int id : {200, 201, 205, 50, 102, 110}) {
        // The handler copies the id but refers to the shared taps string. Integer division makes
        // the count differ between slots: 2 for id 200, 1 for id 102 and 0 for id 50.
        ArtkIconOptions look = {.onTap = [&taps, id] { taps += fmt::format("{} ", id); },
                                .show_count = id / 100};
        slots.push_back(ArtkIcon::constructArtkIcon(id, look));
        // Building the icon writes back into the options, which is why they are a named variable.
        // Of these ids only 205 gets a reason for being blocked and the "unblock" profile.
        EXPECT_EQ(look.check_requirements_block_reason.has_value(), id == 205);
        EXPECT_EQ(look.profile_id, id == 205 ? "unblock" : "");
    }
    // An id that the catalogue does not know gives an empty reference.
    EXPECT_FALSE(ArtkIcon::constructArtkIcon(987654));
    const Ref<UIList> list = UIList::create(slots, 540, 150, {.animation_type = UIList::kSlide, .zazor = 12});
    list->addPageButton({.direction = -1, .fracpos = {-0.05, 0.5}, .respic = "page_prev"});
    const auto next = list->addPageButton({.direction = 1, .fracpos = {1.04, 0.5}, .respic = "page_next"});
    // The counter works on this record directly, so the test can read the new count from it. It
    // starts at 98, close to the limit of 100, to make the first fast step run into it.
    const Value order = Value::record({{"count", 98}});
    const Ref<UISprite> counter = ArtkIcon::constructUpDown(order, "count");
    const Ref<UISprite> dialog = UIDialog::constructOkDialog({10, list, 40, counter}, "def");
    UIDialog::addDialogBgTitle(dialog, "Склад");
    UIDialog::addDialogBgCloseButton(dialog);
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);

    EXPECT_EQ(textsOf(slots[0]), "30 x2 Стриж");
    // The button inside the slot calls onTap at the first tap and brings up no hint. Of the two
    // taps on slot 0 itself, just one reaches onTap, which leaves "201 200 ".
    game.tap(byPicture("artkslot_btn").inside(byNode(slots[1])));
    EXPECT_FALSE(game.sees(byTag("hints")));
    game.tap(byNode(slots[0]));
    game.picture("item_slots");
    game.tap(byNode(slots[0]));
    EXPECT_EQ(taps, "201 200 ");
    game.tap(byPicture("page_next_fast"));
    // A fast step is 5, so 98 would become 103 and is held at 100. The step back then gives 95.
    EXPECT_EQ(textsOf(counter), "100/100");
    game.tap(byPicture("page_prev_fast"));
    EXPECT_EQ(order["count"], Value(95));
    game.tap(byNode(next));
    game.waitFor(byText("Запчасть"));
}

TEST_F(Items, ARowSortsSqueezesAndShowsItsFirstIcons) {
    // The list begins with an entry that has no item. It is passed over: four entries give three
    // icons.
    std::vector<ArtkIconEntry> entries = {{}};
    for (const auto& [id, order] : {std::pair(200, "2"), {201, "10"}, {202, "9"}}) {
        entries.push_back({.artk = TArtikul::getArtikulById(id)});
        // The order is a text and is compared as one: "10" comes before "2", and "2" before "9".
        // The row therefore runs 201, 200, 202, where numbers would have put 200 first.
        entries.back().artk->sort_order = order;
    }
    int tapped = 0;
    std::vector<Ref<UISprite>> icons;
    put(bench,
        ArtkIcon::constructArtkIcons(
            entries, {.max_ww = 150,
                      .max_visible = 2,
                      .onTap = [&](const ArtkIconEntry& entry) { tapped = entry.artk->artikul_id; },
                      .out_icons_list = &icons}),
        100, 100);
    ASSERT_EQ(icons.size(), 3u);
    // Three icons squeezed into a width of 150 stand 50 apart, at 0, 50 and 100. The one at 100 is
    // the third in the row, hidden because max_visible is 2.
    EXPECT_EQ(icons[0]->x(), 100);
    EXPECT_FALSE(icons[0]->visible());
    game.wait(500);
    // Neighbours overlap, and at x 180 the first icon lies on top. The tap at 230 falls where the
    // hidden icon also stands, but goes through to the visible 200.
    game.tapAt({180, 150});
    EXPECT_EQ(tapped, 201);
    game.tapAt({230, 150});
    EXPECT_EQ(tapped, 200);
}

TEST_F(Items, BlocksReadTheirAttributes) {
    // Each text starts with the method's name and its closing quote, followed by the attributes.
    // An empty expectation means that the factory builds no block. For example, '3x110' with mul 2
    // reads 6, and a price of zero reads "0" unless hide_zero is set.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"ARTK_PRICE' artk='200|buy' mul='0.5'", "30"},
        {"ARTK_PRICE' artk='200|buy|0.5' mul='3'", "45"},
        {"ARTK_PRICE' artk='200|loot'", "0"},
        {"ARTK_PRICE' artk='200|loot' hide_zero='1'", {}},
        {"ARTK_PRICE' artk='3x110' mul='2'", "6"},
        {"ARTK_PRICE' artk='3x110|del'", "3"},
        {"ARTK_PRICE' artk='110|buy'", "120"},
        {"ARTK_PRICE' artk='110|sell'", "30"},
        {"ARTK_SLOT' artk='200|buy|2'", "Стриж 30"},
        {"ARTK_PRIZE' parts='4' loot='3x100' loot_price='4|apply|7' artk='3|apply|10' exp='5' mgame='2' "
         "allow_zero='mreal'",
         "0 2 15 7 x3 4"},
        {"ARTK_PRIZE' loot='987654'", {}},
        {"ARTK_LOOT' artk='200'", {}},
        {"CUSTOM_BLOCK' block_key='key'", {}},
        {"IMAGE_BLOCK' url='/a'", {}},
        {"SHARE_VK'", {}},
    };
    for (const auto& [text, expected] : cases) {
        const std::string tag = text;
        // The key is the part before the first quote: "SHARE_VK'" looks up SHARE_VK. The whole
        // text is handed to the factory as its tag.
        const Ref<UISprite> block = labelSettings().factories.at(tag.substr(0, tag.find('\'')))(tag, {});
        bench->addChild(block);
        EXPECT_EQ(block ? std::optional(textsOf(block)) : std::nullopt, expected) << tag;
    }
}

TEST_F(Items, AnIconThatIsScaledWhileItLoadsIsScaledOnce) {
    // A reference into the catalogue, so the new address holds for icons built after this line.
    TArtikul& artk = *TArtikul::getArtikulById(102);
    artk.icon_url = "/help/virus.png";  // Which no screen preloads.
    const auto icon = put(bench, ArtkIcon::constructArtkImage(artk), 0, 0);
    // The scenario makes sense only if the picture is still missing when the scale is set, so the
    // test stops here otherwise.
    ASSERT_FALSE(icon->inner_image);
    icon->setScale(0.5);
    game.waitUntil("the icon has come", [&] { return static_cast<bool>(icon->inner_image); });
    // The icon is 100 wide at full size. Scaled once it is 50; if the late picture brought the
    // scale in again, it would be 25.
    EXPECT_EQ(icon->width(), 50);
}

// The long form gives two units: 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the 5
// seconds are dropped. The short form gives one unit, so 90 seconds read as one minute. Its
// minutes are padded to two digits, but its hours and days are not. Zero gives an empty text.
TEST_F(Items, TimesReadInTheirLargestUnits) {
    // Unit names come from the game's own string table, so the expectations follow the language in
    // use.
    const auto unit = [](int index) { return _(ArtkIcon::STRID_TIME[index]); };
    EXPECT_EQ(ArtkIcon::getRashodnikSpanHint(3725), "01" + unit(2) + ":02" + unit(3));
    EXPECT_EQ(ArtkIcon::getRashodnikSpanShortHint(0), "");
    EXPECT_EQ(ArtkIcon::getRashodnikSpanShortHint(90), "01" + unit(3));
    EXPECT_EQ(ArtkIcon::getRashodnikSpanShortHint(7200), "2" + unit(2));
    EXPECT_EQ(ArtkIcon::getRashodnikSpanShortHint(8 * 86400), "8" + unit(1));
    EXPECT_EQ(ArtkIcon::getRashodnikAbsSpanHint(3600), "13:00");
}

TEST_F(Items, EveryBlockStandsInAText) {
    const std::string avatar = TUser::getAvatarPPic("kira");
    // The run of # after the tag keeps room for the block in the line. With 4 blanks a price
    // becomes "<inline method='ARTK_PRICE' artk='2|apply|15'>####". Tall blocks also need the
    // empty lines added between them below.
    const auto block = [](const std::string& method, const std::string& attributes, int blanks) {
        return fmt::format("<inline method='{}' {}>{}", method, attributes, std::string(blanks, '#'));
    };
    const std::string text =
        "Премия за безупречную службу: " + block("ARTK_PRICE", "artk='1|apply|1200'", 5) + " и " +
        block("ARTK_PRICE", "artk='2|apply|15'", 4) + ". <b>Подробности</b> — в справочнике " +
        block("SHOW_WIKI", "refpic='btmini_help' page_id='station-shop'", 3) + "<br><br><br><br><br><br>" +
        block("ARTK_SLOT", "artk='201' artk_hint='1'", 8) + block("ARTK_ICON", "artk='50'", 7) +
        block("ARTK_LOOT", "artk='8|apply'", 17) +
        block("USER_PPIC", "url='" + avatar + "#CORP2#CLANL#POCH1' nick='Кира'", 6) +
        block("USER_PPIC", "url='" + avatar + "#CLANM' big", 8) + "<br><br><br><br><br><br><br><br>" +
        block("ARTK_PRIZE", "mreal='5' mgame='12500' exp='40' loot='3x100,200' parts='2' title='Награда'",
              26) +
        block("IMAGE_BLOCK", "url='/help/battle.png' w='240' h='90'", 15) +
        block("IMAGE_BLOCK", "url='/help/kira_ww160_hh160.png' border='friend_picbg2'", 8) +
        "<br><br><br><br><br><br><br>" +
        block("TEXT_BLOCK", "bg='hint' text_ww='190' text='Не стой под стрелой грузового крана'", 16) +
        block("OPEN_URL", "refpic='def' title='Сообщество' url='/group.html'", 14) +
        block("CUSTOM_BLOCK", "block_key='counter'", 20);
    // A block made outside the markup: the label receives it under the key "counter", and
    // block_key='counter' in the text puts it in place. Its record is empty, so the count starts
    // from 0 and one fast step makes it 5.
    const Ref<UISprite> counter = ArtkIcon::constructUpDown(Value::record(), "count");
    put(bench, UIHtmlLabel::create(text, 1100, {.sprites = {{"counter", counter}}}), 133, 90);
    game.picture("inline_blocks", 1500);

    game.tap(byPicture("page_next_fast"));
    EXPECT_EQ(textsOf(counter), "5/100");
    game.tap(byPicture("btmini_help").inside(byNode(bench)));
    game.waitFor(byTextPart("В ходу две валюты").inside(byTag(GameWiki::WIKI_SPRITE_TAG)));
}

TEST_F(Items, TheSkinsBlocksComeFromTheirFeatures) {
    const std::pair<std::string, Point> blocks[] = {
        {"'ANIM_BLOCK' type='labirint'", {250, 120}},    {"'ANIM_BLOCK' type='sinusoid'", {680, 120}},
        {"'ANIM_BLOCK' type='zmeika'", {1110, 120}},     {"'ANIM_BLOCK' type='burning_star'", {250, 360}},
        {"'ANIM_BLOCK' type='burning_dot'", {680, 360}}, {"'USER_CAPSKILLS' artk='204'", {250, 600}},
        {"'ARTK_VISUAL' artk='402'", {680, 600}},        {"'SELF_CORP'", {1110, 600}},
    };
    // The text contains nothing but the block, so its position comes from atpos alone. The shared
    // tag is what lets the blocks be collected again below.
    for (const auto& [block, at] : blocks) {
        UIHtmlLabel::flattenHtmlInlines(
            fmt::format("<inline method={} atpos='{},{}' tag='block'>", block, at.x, at.y), {}, *bench);
    }
    game.picture("skin_blocks", 3000);
    const std::vector<Ref<UISprite>> built = UIDialogUtil::getContainers("block");
    // An equal size shows that no block was dropped. The loop then checks that each has content,
    // since a feature that draws nothing could still leave an empty sprite.
    EXPECT_EQ(built.size(), std::size(blocks));
    for (const Ref<UISprite>& block : built)
        EXPECT_GT(block->numChildren(), 0) << block->x() << ", " << block->y();
}

TEST_F(Items, APlayersPictureWearsItsBadges) {
    std::string visited;
    featureLooks().UIHtmlTraits.userImgVisitUser = [&](const std::string& uid) { visited = uid; };
    // The badges are written into the address after # signs: CORP3 brings the corporation's logo
    // and SVIP sets a flag in anydata. POCH1 is absent here, so isPoch1 is 0 and not missing.
    const auto picture =
        put(bench, UIHtmlTraits::getUserImg("/help/crew.png#CLANM#SVIP#CLANL#CORP3", "ada"), 100, 100);
    for (const char* part : {"friend_clan1", "corplogo3m"})
        EXPECT_TRUE(game.sees(byPicture(part).inside(byNode(picture))));
    EXPECT_EQ(picture->anydata, Value::record({{"isSvip", 1}, {"isPoch1", 0}}));
    game.tap(byNode(picture));
    EXPECT_EQ(visited, "ada");
}

TEST_F(Items, HostileMarkupDrawsSomethingHarmless) {
    game.allowWarning("no asset");
    // Each text is broken in its own way: unclosed or unopened tags, a tag cut off in the middle,
    // counts and sizes far out of range, values that are no numbers, names of pictures that do not
    // exist. The scenario passes if the labels are built and drawn and the plain words of the
    // first one can still be read.
    const char* texts[] = {
        "<b><font size='99999' color='?'>не закрыто",
        "</b></font>>><<< <inline method='ARTK_PRICE' artk='",
        "<inline method='ARTK_PRICE' artk='9999999999x200|buy|1e308' mul='Infinity' size='-1'>#",
        "<inline method='ARTK_PRIZE' loot=',,,x|,100' slot_bg='nothing' exp='NaN' slot_scale='1e99'>#",
        "<inline method='ARTK_SLOT' artk='-1' bg='nothing' title='?' topper='nothing'>#",
        "<inline method='TEXT_BLOCK' text='широко' text_ww='2000000000' text_size='1e9'>#",
        "<inline method='IMAGE_BLOCK' url='res://nothing' w='-5' h='1e99' border='nothing'>#",
        "<inline method='CUSTOM_BLOCK' block_key='nothing' w='1e9'><inline respic='money_game' z='999'>#",
    };
    // Labels stand 90 apart, so the eighth begins at y 670.
    double y = 40;
    for (const char* text : texts) {
        put(bench, UIHtmlLabel::create(text, 400), 100, y);
        y += 90;
    }
    game.picture("hostile_markup", 1000);
    EXPECT_TRUE(game.sees(byTextPart("не закрыто")));
}

}  // namespace
}  // namespace apsis
