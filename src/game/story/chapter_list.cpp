// The chapter list as the host screen shows it: a scrolling column of chapter headers and talks.
#include "base/text.h"
#include "core/configs.h"
#include "game/story/comix_toc.h"
#include "ui/area_scrollable.h"
#include "ui/dialog.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kTop = 70;
constexpr double kBottomSpace = 250;
constexpr double kHeaderHeight = 140;
constexpr double kRowHeight = 90;
constexpr double kTitleWidth = 400;
constexpr int kRowTextSize = 21;
constexpr char kTitleColor[] = "#EEF4FF";
constexpr double kIconRoom = 50;
constexpr double kIconCentreX = -30;
constexpr double kFocusAt = 0.7;  // Of the viewport's height.
constexpr Point kVisibilityMargins = {1000, 40};

// From the top left of a header's or a row's place.
constexpr Point kHeaderBandAt = {-10, 25};
constexpr Point kHeaderTitleAt = {20, 40};
constexpr double kRowBandDrop = 10;

// What follows the first closed talk is dimmed, and a closed row without a button the most.
constexpr double kClosedAlpha = 0.5;
constexpr double kRowBandAlpha = 0.3;
constexpr double kDimmedRowBandAlpha = 0.1;

// Counts UTF-16 units and not bytes, so a Cyrillic letter gives one star and not two. Spaces are
// kept to show the word lengths: "Red Sun" becomes "*** ***".
std::string starred(std::string_view name) {
    std::string stars;
    for (const char16_t unit : toUtf16(name)) stars += unit == u' ' ? ' ' : '*';
    return stars;
}

Ref<UISprite> createTitle(const std::string& text, const Value& size) {
    return UIHtmlLabel::create(
        text, kTitleWidth,
        {.align = TextAlign::Left, .color = kTitleColor, .shadow = 1, .size = size, .wrap = false});
}

// Lays out the list from top to bottom, with y_ as the place of the next header or row. Talks must
// be added in story order, because earlier rows decide how later ones look: the first closed talk
// starts the dimmed trail, and an open unread talk rules out unlock buttons after it. Call finish
// once, after the last talk.
class ListBuilder {
public:
    explicit ListBuilder(ComixTOC& chapters) : chapters_(chapters), x_(chapters.ovl.toc_x_off) {}

    void add(TalkStatus talk) {
        // The talk is passed by value, so debug mode opens it in this list only, and the caller's
        // state is untouched.
        if (zunConfigs::IS_DEBUG) talk.isopened = talk.isread = true;
        // Once a talk carries "tbd", it and the talks after it are prefixed with "// " instead of
        // a number.
        not_ready_ = not_ready_ || talk.talk_meta.has("tbd");
        // A header appears whenever the chapter changes, so the talks of a chapter must be
        // adjacent. chapter_ starts without a value, which gives even an empty first id its
        // header.
        if (talk.chapter_id != chapter_) addHeader(talk.chapter_id);
        addRow(talk);
    }

    Ref<UIAreaScrollable> finish() {
        if (focus_) area_->setViewportOnChild(focus_, 0.5, kFocusAt);
        area_->addVisibilityTracking(tracked_, kVisibilityMargins);
        return area_;
    }

private:
    // The sprite's point `anchor`, in fractions of its size, goes on the point `at`.
    void place(const Ref<UISprite>& sprite, Point at, Point anchor, double alpha = 1) {
        if (!sprite) return;
        sprite->setAlpha(alpha);
        // The anchor turns into a top left corner: a 300 by 40 sprite at {100, 80} with the anchor
        // {1, 0.5} goes to x = 100 - 300 = -200 and y = 80 - 20 = 60.
        area_->addChildAtPos(sprite, at.x - anchor.x * sprite->ww(), at.y - anchor.y * sprite->hh());
        tracked_.push_back(sprite);
    }

    void addHeader(const std::string& chapter) {
        const double alpha = closed_trail_ ? kClosedAlpha : 1;
        place(UISprite::wrapAround("bg_elem1"), Point(x_, y_) + kHeaderBandAt, {0, 0}, alpha);
        place(createTitle(chapter, "big"), Point(x_, y_) + kHeaderTitleAt, {0, 0}, alpha);
        chapter_ = chapter;
        // Numbering starts again in each chapter, and the first row's increment makes it 1.
        number_ = 0;
        y_ += kHeaderHeight;
    }

    void addRow(const TalkStatus& talk) {
        const std::string prefix = not_ready_ ? "// " : std::to_string(++number_) + ". ";
        const auto title = createTitle(
            prefix + (talk.isopened ? talk.screenplay_name : starred(talk.screenplay_name)), kRowTextSize);
        // The button and the focus come before closed_trail_ is updated, so the first closed row
        // still counts as outside the trail. For open, open, closed, closed, the third row may get
        // an unlock button and keeps the focus, while the fourth gets neither.
        const auto button = talk.isopened ? createPlayButton(talk) : createUnlockButton(talk);
        if (!closed_trail_) focus_ = title;
        closed_trail_ = closed_trail_ || !talk.isopened;
        const bool is_unread = talk.isopened && !talk.isread;
        unread_seen_ = unread_seen_ || is_unread;

        const double middle = y_ + title->hh() / 2;
        // The first closed row stays bright if it has an unlock button, although the trail begins
        // with it.
        const bool dimmed = closed_trail_ && !button;
        const bool has_icon = is_unread && !talk.talk_icon.empty();
        // The band is held by its right edge, so it lies to the left of the title. An icon moves
        // that edge from x_ to x_ - 50, and the icon's centre goes into the free strip at x_ - 30.
        place(UISprite::wrapAround("bg_elem2"), {has_icon ? x_ - kIconRoom : x_, y_ + kRowBandDrop}, {1, 0.5},
              dimmed ? kDimmedRowBandAlpha : kRowBandAlpha);
        place(title, {x_, y_}, {0, 0}, dimmed ? kClosedAlpha : 1);
        if (has_icon) place(createIcon(talk.talk_icon), {x_ + kIconCentreX, middle}, {0.5, 0.5});
        if (button) {
            area_->addButtonAtPos(button, x_ + chapters_.ovl.toc_xbt_off - button->ww() / 2,
                                  middle - button->hh() / 2);
            tracked_.push_back(button);
        }
        y_ += kRowHeight;
    }

    Ref<UISprite> createPlayButton(const TalkStatus& talk) const {
        // The talk is captured by copy, as the vector it comes from is gone once generateStoryTOC
        // returns, long before a tap.
        const auto play = [talk](ComixTOC& chapters) { chapters.initScreenplay(talk, true); };
        const auto button = UIButton::create({}, talk.isread ? "ugbt_play" : "ugbt_play_big",
                                             {.onOk = whileAlive(&chapters_, play)});
        // The tag is how the station's arrow finds a talk to read.
        if (!talk.isread) UIDialogUtil::tagContainer(button, ComixTOC::kUnreadButtonTag);
        return button;
    }

    // The host is asked for a button only at the first closed talk, and only if no open talk above
    // it is still unread. Its answer may be null.
    Ref<UISprite> createUnlockButton(const TalkStatus& talk) const {
        return closed_trail_ || unread_seen_ ? nullptr : chapters_.ovl.getOpenTalkBt(talk.talk_meta);
    }

    static Ref<UISprite> createIcon(const std::string& url) {
        const auto [ww, hh] = zunConfigs::MODULES.zunAssetMan.avatars_size;
        auto icon = UISprite::create();
        icon->loadImage(url, {.fit_fracpos = FitPosition(), .fit_size = FITSIZE_ALWAYS, .hh = hh, .ww = ww});
        return icon;
    }

    ComixTOC& chapters_;
    const Ref<UIAreaScrollable> area_ = UIAreaScrollable::create(
        zunConfigs::STAGE_W, zunConfigs::STAGE_H, {.content_add_hh = kBottomSpace, .vertical = true});
    std::vector<Ref<UISprite>> tracked_;
    Ref<UISprite> focus_;  // The title of the first closed row, or else of the last one.
    std::optional<std::string> chapter_;
    const double x_;
    double y_ = kTop;
    int number_ = 0;
    bool not_ready_ = false;
    bool closed_trail_ = false;
    bool unread_seen_ = false;
};

}  // namespace

Ref<UIAreaScrollable> ComixTOC::generateStoryTOC() {
    const auto talks = getStorylineTOCState(true);
    if (!talks) return nullptr;
    ListBuilder list(*this);
    for (const TalkStatus& talk : *talks) list.add(talk);
    return list.finish();
}

bool ComixTOC::markComixShown(const std::string& id, bool ok, const Value& chap_state,
                              const Value& user_state) {
    // A talk that did not end well is neither saved nor reported to the host.
    if (!ok) return true;
    // Saving comes first because onComixShown makes the host rebuild its list from the state of
    // the talks, which would otherwise still lack this one.
    saveTalk(id, chap_state, user_state);
    ovl.onComixShown();
    return true;
}

}  // namespace apsis
