/*
 * Shows the player's letters one to a page, or the form for writing to the player being visited.
 * createObmenMenu picks the page: waiting letters come first, then remembered ones, and a letter
 * goes to showLetter and addPager. Taking a letter stores its text under pochta_mem before the
 * server is asked for the item, which is how it can be read again later. Each page replaces the
 * content layer and refills the bay, so nothing of the page before is left behind.
 */
#include "game/rooms/pochta_room.h"

#include <algorithm>
#include <cmath>

#include "assets/layout.h"
#include "core/array_util.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "data/game_db.h"
#include "game/city/room.h"
#include "game/rooms/common/looks.h"
#include "game/rooms/common/pictures.h"
#include "game/rooms/mail/send_form.h"
#include "game/social/u_friends.h"
#include "game/social/u_info.h"
#include "game/widgets/html_traits.h"
#include "session/core.h"
#include "ui/button.h"
#include "ui/game_anims.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr char kRememberedProp[] = "pochta_mem";
constexpr int kMostRemembered = 10;
constexpr int kNewsShown = 10;
constexpr Point kNewsButtonShift = {5, 35};

constexpr double kTextWidth = 500;
constexpr Placement kGiftPlace = {0, 0.5, 140, -30};
constexpr double kGiftSize = 110;
constexpr Placement kLetterPlace = {0, 0.5, 385, -30};
constexpr double kLetterWidth = 260;
constexpr double kLetterHeight = 156;
constexpr Placement kFooterPlace = {0.5, 1, 0, -40};
constexpr double kPagerInset = 24;
constexpr double kSenderPictureY = 110;
constexpr double kVisitScale = 0.9;

// Goes back to one of these states if it can; otherwise opens the station of the player who was
// shown.
void leave(TUser* shown) {
    if (!goBackTo({Constants::UISTATE_MAINBUILDST, Constants::UISTATE_MAINCITY,
                   Constants::UISTATE_MAINSTATION, Constants::UISTATE_MAINMSTRS, Constants::UISTATE_MAINARTEL,
                   Constants::UISTATE_MAINZMOD, Constants::UISTATE_VNTROF}))
        zunStateMan::startTransition(Constants::UISTATE_MAINSTATION, {.user = shown}, true);
}

Value rememberedLetters() {
    return GameDBv3::getUserSrvPropA(nullptr, kRememberedProp);
}

// Newest first and no text twice: a known text changes nothing, and with 10 kept a new one pushes
// out the last.
void remember(const std::string& text) {
    Value::List letters = rememberedLetters().items();
    const auto is_same = [&](const Value& letter) { return letter["text"].text() == text; };
    if (std::any_of(letters.begin(), letters.end(), is_same)) return;
    letters.insert(letters.begin(), Value::record({{"text", text}}));
    zunArrayUtil::trimArrayRight(letters, kMostRemembered);
    GameDBv3::setUserSrvPropA(nullptr, kRememberedProp, Value::list(letters));
}

void take(const std::string& text, int slot) {
    // Stored first, so the text is kept once the letter has left the waiting list.
    remember(text);
    if (!Core::pochtaReceive(slot)) GameAnims::animateSkipFromLastButton();
}

// A long letter is written wider, and then shrunk into its place.
Ref<UISprite> createLetterText(const std::string& message) {
    const auto write = [&](double width) { return UIHtmlLabel::create(message, width); };
    const Ref<UISprite> natural = write(kLetterWidth);
    if (natural->hh() <= kLetterHeight) return natural;
    // Writing k times wider makes the text about k times lower, and shrinking by k lowers it
    // again, hence the root. A text 624 high against 156 gives 2: written 520 wide it is about 312
    // high, and at half scale it fits 260 by 156.
    const double excess = std::sqrt(natural->hh() / kLetterHeight);
    UISprite::unchild(natural);
    const Ref<UISprite> wide = write(kLetterWidth * excess);
    // Line breaks may leave the wide text higher than reckoned, and the smaller scale then wins:
    // at 340 high, about 0.46 instead of 0.5.
    wide->setScale(std::min(1 / excess, kLetterHeight / wide->hh()));
    return wide;
}

// Reads the sender's fields from the tags in the raw text, because message has already lost them.
// Nick and picture come from the letter, so each is neutralised before it enters the label.
Ref<UISprite> createSenderPanel(const std::string& text, const std::string& message) {
    const auto field = [&](const char* marker) { return zunStringUtil::between(text, marker, "'>"); };
    const std::string uid = field("<uid='");
    const std::string picture = neutralizePicture(field("<src='"));
    const TextParams params = {
        {"nick", neutralizeMarkup(field("<title='"))}, {"ppic", picture}, {"text", message}};

    const auto panel = UISprite::create();
    panel->freezeDimensions(FramedRoom::kBayWidth, FramedRoom::kContentSize.y);
    panel->addChildAligned(UIHtmlLabel::create(_l("LABEL.READ_MAIL_TEXT", params), FramedRoom::kBayWidth),
                           0.5, 0, 0, kSenderPictureY - 20, 0.5, 1);
    const Ref<UISprite> portrait = UIHtmlTraits::getUserImg(picture, uid, true);
    panel->addChildAligned(portrait, 0.5, 0, 0, kSenderPictureY, 0.5, 0);
    if (uid.empty()) return panel;
    const auto visit =
        UIButton::create({}, "defbt_visit", {.onOk = [uid] { UFriends::visitFriendWithLoad(uid); }});
    visit->setScale(kVisitScale);
    panel->addChildAligned(visit, 0.5, 0, 0, kSenderPictureY + portrait->hh() + 12, 0.5, 0);
    return panel;
}

}  // namespace

bool PochtaRoom::stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params) {
    return controlRoom<PochtaRoom>(phase, state, params, {.assets = &stateAssetsList, .indicator = "pochta"});
}

PochtaRoom::PochtaRoom(const TransitionParams& params)
    : FramedRoom(params, {.help_page = "station-pochta", .title_key = "TITLE.UPPERP.POCHTA"}) {
    addCloseButton("LABEL.RETURN_HOME", [shown = currentUser] { leave(shown); })->makeEscButton();
    addChildAlignedA(
        UIButton::create(_l("LABEL.POCHTA_LASTNEWS"), "def", {.onOk = [] { UInfo::annoyNews(kNewsShown); }}),
        uiLayout().station_mastres_pos, kNewsButtonShift.x, kNewsButtonShift.y);
    redrawOn(IConstants::EVNT_USER_ARTFCHANGED);
    startRoomTimer("PochtaRoom_onTimer");
    updateView(true);
    greet("show/pochta/open", "Userpochta");
}

// A forced redraw opens the default page, so an item event takes the reader back to the first
// letter, or to a new form on a visit.
void PochtaRoom::updateView(bool reset) {
    if (reset || !content_) createObmenMenu();
}

void PochtaRoom::createObmenMenu(std::optional<int> page_id) {
    unchild(std::exchange(content_, addContentLayer()));
    const int page = page_id.value_or(isUserHome ? 0 : kSendForm);
    if (page == kSendForm) {
        content_->addChild(make<SendForm>(*currentUser));
        return showRoomInfo();
    }

    const Value remembered = rememberedLetters();
    const int waiting = static_cast<int>(currentUser->pochta.size());
    // With 2 letters waiting and 3 remembered, page 1 is the second waiting one and page 3 is
    // remembered[1].
    const Value entry = page < waiting ? currentUser->pochta[page] : remembered[page - waiting];
    if (entry.isNil()) {
        content_->addChildAligned(UIHtmlLabel::create(_l("LABEL.POCHTA_INFO_NOTH"), kTextWidth));
        return showRoomInfo();
    }
    showLetter(entry, page);
    addPager(page, waiting + static_cast<int>(remembered.size()));
}

void PochtaRoom::showLetter(const Value& entry, int page) {
    const std::string text = entry["text"].textOr();
    const std::string message = neutralizeMarkup(zunStringUtil::stripTags(text));
    fillBay(createSenderPanel(text, message));

    content_->addChildAlignedA(createLetterText(message), kLetterPlace);

    // Remembered letters hold text alone, so they find no gift here and show the note instead of
    // the button.
    const TArtikul* gift = TArtikul::getArtikulById(entry["artk_id"].intOr(0));
    const auto slot = picturePanel(room_looks::kCardBackground);
    content_->addChildAlignedA(slot, kGiftPlace);
    if (!gift) {
        content_->addChildAlignedA(UIHtmlLabel::create(_l("LABEL.POCHTA_INFO_ALREADY"), kTextWidth),
                                   kFooterPlace);
        return;
    }
    slot->addChildAligned(fittedPicture(gift->visuals.front(), kGiftSize, kGiftSize));
    // The page doubles as the slot given to pochtaReceive, which works because waiting letters are
    // numbered from 0, ahead of the remembered ones. The raw text goes along, tags included, so
    // that the sender can be shown again.
    content_->addChildAlignedA(
        UIButton::create(_l("LABEL.READ_MAIL_BT"), "def", {.onOk = [text, page] { take(text, page); }}),
        kFooterPlace);
}

void PochtaRoom::addPager(int page, int page_count) {
    const auto turnTo = [&](std::string_view style, int target) {
        return UIButton::create(
            {}, style,
            {.onOk = whileAlive(this, [target](PochtaRoom& room) { room.createObmenMenu(target); })});
    };
    // Back stops at the first page while forward wraps: of 5 pages, 4 leads to 0. The count is at
    // least 1, since a letter has just been shown, so the remainder is defined.
    content_->addChildAligned(turnTo("page_prev", std::max(page - 1, 0)), 0, 0.5, kPagerInset,
                              kGiftPlace.yoff);
    content_->addChildAligned(turnTo("page_next", (page + 1) % page_count), 1, 0.5, -kPagerInset,
                              kGiftPlace.yoff);
}

void PochtaRoom::showRoomInfo() {
    const TextParams params = {{"nick", neutralizeMarkup(currentUser->getNick(true))},
                               {"war_nick", neutralizeMarkup(UFriends::getUserWarNick(currentUser))}};
    fillBay(UIHtmlLabel::create(
        _l(isUserHome ? "LABEL.STROY_OBMEN_INFO_HOME" : "LABEL.STROY_OBMEN_INFO_FRIEND", params), kBayWidth));
}

// The bay belongs to the frame and not to the content layer, so its panel has to be taken off
// separately.
void PochtaRoom::fillBay(const Ref<UISprite>& panel) {
    unchild(std::exchange(content2_, panel));
    addToBay(panel);
}

}  // namespace apsis
