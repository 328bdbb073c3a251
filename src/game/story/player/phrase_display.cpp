/*
 * Builds the sprite for one phrase and changes its look as the talk moves on. The constructor
 * resolves colours, sizes and style through a Look, then adds a title, a page line or a bubble
 * with its avatar or tap icon, and leaves the words in `history` for whoever keeps the record.
 * Afterwards appear() animates a bubble in, pulse() stresses it and recede() turns it into an
 * earlier phrase. Bubble backgrounds are textures shared by key, which prepareBackgrounds() can
 * make ahead of time.
 */
#include "game/story/player/phrase_display.h"

#include <fmt/format.h>

#include <algorithm>

#include "anim/basic_anims.h"
#include "assets/asset_man.h"
#include "audio/host_specials.h"
#include "base/number.h"
#include "display/backgrounds.h"
#include "game/story/player/picture_effects.h"
#include "game/story/story_errors.h"
#include "ui/button.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

// A bubble is one line taller than its text, so these heights serve texts of one to five lines.
constexpr int kFewestPreparedLines = 2;
constexpr int kMostPreparedLines = 6;
constexpr int kPageMargins = 40;
constexpr double kStripFlight = 300;

constexpr double kAvatarBoxFactor = 2;
constexpr double kAvatarRestScale = 0.8;
constexpr double kAvatarBobSeconds = 2;
constexpr Placement kTapIconPlace = {1, 1, -35, -30};
constexpr double kTapIconSwaySeconds = 1;
constexpr double kIconSwing = 5;

constexpr double kEarlierBackgroundAlpha = 0.8;
constexpr double kEarlierTextAlpha = 0.9;
constexpr double kEarlierTitleAlpha = 0.6;

// Both are times from the start of the animation, not durations: the peak comes at 0.3 and the
// rest at 0.35, so the second must stay the larger.
constexpr double kAppearSeconds = 0.3;
constexpr double kSettleSeconds = 0.35;
constexpr double kSlideFactor = 3;
// A new bubble grows past its size before it settles; one that replaces another only swells.
constexpr double kAppearFromScale = 0.8;
constexpr double kAppearOvershoot = 1.02;
constexpr double kReplaceSwell = 1.04;

constexpr double kPulseHighlight = 0.2;
constexpr double kPulseScale = 1.05;
constexpr int kSlowPulseFrames = 8;
constexpr int kQuickPulseFrames = 4;

// For a child that pivots on the point to be placed.
constexpr Placement pivotAt(double xfrac, double yfrac, double xoff = 0, double yoff = 0) {
    return {xfrac, yfrac, xoff, yoff, 0, 0};
}

Value styleOf(const Phrase& phrase, const TalkSettings& settings) {
    // The avatar's style wins over the phrase's, and "def" stands in when neither is given. A
    // style written as an empty text gives nil, which makes the constructor leave the text out.
    const std::string name = phrase["actor_avt"]["text_style"].valueOr(phrase["text_style"]).textOr("def");
    return name.empty() ? Value() : settings.talk_styles[name];
}

}  // namespace

// Where a phrase's looks come from: the phrase wins over its style, and that over the settings.
struct PhraseDisplay::Look {
    Value color(std::string_view key) const {
        return phrase[key].valueOr(style[key]).valueOr(settings[key]).valueOr(settings["historytext_color"]);
    }
    // A style's colour for one mode wins over all.
    Value textColor(std::string_view mode_key) const {
        return style[mode_key].textOr().empty() ? color("text_color") : style[mode_key];
    }
    int size(std::string_view key) const { return toInt(settings.textBlockSize(key)); }

    const Phrase& phrase;
    const TalkSettings& settings;
    // Members are initialised in the order they are declared, so style must follow the two
    // references it reads, and font must follow style. The references bind a Look to the
    // constructor call that made it.
    const Value style = styleOf(phrase, settings);
    const std::string font =
        settings.unpackTextMacroc(settings["text_font"], Value::List{style, settings.textBlock()});
};

bool wallAnimates() {
    return zunHostSpecials::enableGraphS() >= zunHostSpecials::HSOPT_STATE_40;
}

Ref<UISprite> findTextBg(const std::string& picture, int ww, int hh, const Value& tint) {
    if (picture.empty()) return nullptr;
    // Whatever changes the texture must be part of the key, or bubbles of different looks would
    // share one. A picture "b" at 600 by 90 without a tint gets "b#ww600#hh90tdef".
    const std::string key = fmt::format("{}#ww{}#hh{}{}", picture, ww, hh, tint.textOr("tdef"));
    PrepareBackgroundOptions options;
    if (!tint.isNil()) options.tint = UIHtmlLabel::convert2color(tint);
    if (!Backgrounds::prepareBackgroundForStyle(picture, key, ww, hh, options)) return nullptr;
    return UISprite::wrapAround(key, 0, 0, 0.5, 0.5);
}

void PhraseDisplay::prepareBackgrounds(const TalkSettings& settings) {
    for (const auto& [name, style] : settings.talk_styles.entries()) {
        const std::string picture = settings.unpackTextMacroc(style["text_bg"]);
        // Width and height must come out just as addBubble() works them out, or the keys differ
        // and the prepared textures are not found. These are the untinted ones; a tinted bubble
        // has a key of its own.
        for (int lines = kFewestPreparedLines; lines <= kMostPreparedLines; ++lines) {
            findTextBg(picture, toInt(settings.textBlockSize("phrase_bg_ww")),
                       lines * toInt(settings.textBlockSize("phrase_line_hh")));
        }
    }
}

PhraseDisplay::PhraseDisplay(const Phrase& phrase, const TalkSettings& settings, std::optional<int> page_ww)
    : direction(speechDirection(phrase["text_dir"].textOr("no_icon"))) {
    const Look look = {phrase, settings};
    freezeDimensions(look.size("phrase_ww"), look.size("phrase_min_hh"));
    const std::string nick = phrase["actor_avt"]["avt_nick"].textOr();
    if (!phrase["title"].isNil()) addTitle(look, settings.unpackTextMacroc(phrase["title"]));
    // The speaker is named beside the title even when the text itself cannot be drawn.
    if (history && !phrase["text"].isNil()) history->nick = nick;
    // Without text or style the phrase ends here as a title or as nothing at all, and holds_reader
    // stays false.
    if (phrase["text"].textOr().empty() || look.style.isNil()) return;

    // Replaces the entry that a title may have left, so a phrase with both is remembered by its
    // text.
    history = {settings.unpackTextMacroc(phrase["text"]), nick};
    holds_reader = true;
    if (page_ww) {
        addPageLine(look, *page_ww);
        return;
    }

    // A bubble gets the tap icon only if the phrase has no avatar. If it has one but the direction
    // has no place for an icon, neither is added.
    addBubble(look);
    if (phrase["actor_avt"]["avt_url"].isNil()) {
        addTapIcon(look);
    } else if (direction.icon) {
        addAvatar(look, *direction.icon);
    }
    // Last, so that a mirrored background carries the icon over to its other side.
    if (phline_bg_inner_) phline_bg_inner_->setScaleX(direction.text_bg_scaleX);
}

void PhraseDisplay::addTitle(const Look& look, const std::string& title) {
    // A title alone is a band one line high; a bubble or page line that follows sets the size
    // again.
    freezeDimensions(look.size("phrase_ww"), look.size("phrase_line_hh"));
    addChildAligned(UIHtmlLabel::glyphLabelCreate(
        title, look.size("phrase_text_ww"),
        {.color = look.color("title_color"), .font = look.font, .wrap = false}));
    history = {title, {}};
}

void PhraseDisplay::addPageLine(const Look& look, int page_ww) {
    page_line_ = {.align = TextAlign::Left, .color = look.textColor("text_color_nvl"), .font = look.font};
    if (!history->nick.empty()) {
        page_nick_ = UIHtmlLabel::glyphLabelCreate(history->nick + ": ", kNaturalWidth,
                                                   {.align = TextAlign::Left,
                                                    .color = look.settings.historyColor("historynick_color"),
                                                    .wrap = false});
        addChild(page_nick_);
    }
    // wrapPageLine() takes the width of the text, not of the page: a page of 640 sets its text at
    // 600.
    wrapPageLine(page_ww - kPageMargins);
}

void PhraseDisplay::wrapPageLine(int text_ww) {
    if (!page_line_) return;
    // The label is made anew from the history and the kept options, so both must be set before the
    // first call. The name keeps its own label above, and the text starts at its lower edge.
    UISprite::unchild(page_text_);
    page_text_ = UIHtmlLabel::glyphLabelCreate(history->text, text_ww, *page_line_);
    if (page_nick_) page_text_->setY(page_nick_->hh());
    addChild(page_text_);
    freezeDimensions(page_text_->ww(), page_text_->y() + page_text_->hh());
}

void PhraseDisplay::addBubble(const Look& look) {
    phline_text_ = UIHtmlLabel::glyphLabelCreate(
        history->text, look.size("phrase_text_ww"),
        {.align = direction.text_align, .color = look.textColor("text_color_adv"), .font = look.font});

    // Whole lines, so that a few textures serve all bubbles.
    const int line = std::max(look.size("phrase_line_hh"), 1);
    // Rounds the text up to whole lines and adds one as a margin: at 30 a line, a text 70 high
    // takes 3 lines and the bubble is 120 high. The minimum of 1 above keeps a missing line height
    // from dividing by zero.
    const int height = ((phline_text_->hh() + line - 1) / line + 1) * line;
    const int width = look.size("phrase_bg_ww");
    const Value picture =
        look.style["text_bg"].textOr().empty() ? look.settings.textBlock()["text_bg"] : look.style["text_bg"];
    // May be null when the picture is missing. The bubble then has only its text, addTapIcon()
    // adds nothing and recede() fades the phrase as a whole.
    phline_bg_inner_ = findTextBg(look.settings.unpackTextMacroc(picture), width, height,
                                  look.phrase["text_bgtint"].valueOr(look.style["text_bgtint"]));

    bubble_ = UISprite::create();
    bubble_->freezeDimensions(width, height);
    // Pivoted on its centre, so the scaling in appear() grows it evenly to all sides.
    bubble_->setPivot(width / 2, height / 2);
    bubble_->addChildAlignedA(phline_bg_inner_, pivotAt(0.5, 0.5));
    bubble_->addChildAligned(phline_text_);

    freezeDimensions(look.size("phrase_ww"), std::max(look.size("phrase_min_hh"), height));
    if (look.phrase.hasAction("textwall_finmark")) addStrip(look.settings["phrase_finmark"].textOr());
    addChildAlignedA(bubble_, pivotAt(0.5, 0.5, direction.text_xoff));
}

void PhraseDisplay::addStrip(const std::string& picture) {
    if (picture.empty()) return;
    tx_subbg_ = UISprite::wrapAround(picture, 0, 0, 0.5, 1);
    // Unlike a bubble's background, a strip that is named but cannot be found fails the whole
    // phrase.
    if (!tx_subbg_) throw MalformedPhrase("there is no finishing strip " + picture);
    addChildAlignedA(tx_subbg_, pivotAt(0.5, 1));
    if (wallAnimates()) BasicAnims::showByFlyFromXY(tx_subbg_, {.y_from = kStripFlight});
}

void PhraseDisplay::addAvatar(const Look& look, const SpeechDirection::Icon& place) {
    const auto& avatar_size = zunConfigs::MODULES.zunAssetMan.avatars_size;
    avatar_picture_ = UISprite::create();
    phline_avat_ = UISprite::wrapAroundSprite(avatar_picture_);
    // The picture gets a box twice the configured avatar size each way, so 100 by 100 becomes 200
    // by 200.
    PictureEffects(look.settings)
        .loadImageX(avatar_picture_, look.settings.unpackTextMacroc(look.phrase["actor_avt"]["avt_url"]),
                    {.fit_size = FITSIZE_ALWAYS,
                     .hh = kAvatarBoxFactor * avatar_size[1],
                     .pivot_pos = kCentrePivot,
                     .ww = kAvatarBoxFactor * avatar_size[0]});
    // The sign of the inset picks the edge: 40 puts the avatar's centre 40 in from the left, -40
    // the same distance in from the right.
    addChildAlignedA(phline_avat_, pivotAt(place.ico_in.x > 0 ? 0 : 1, 0.5, place.ico_in.x, place.ico_in.y));
    // Worked out before the bobbing starts, while the position is still the one just given.
    avatar_rest_ = phline_avat_->position() + place.ico_post;
    if (wallAnimates()) BasicAnims::decorateWithUpDown(phline_avat_, kAvatarBobSeconds, 0, -kIconSwing);
}

void PhraseDisplay::addTapIcon(const Look& look) {
    // The icon is a child of the background, so that it is mirrored with it; without a background
    // there is none.
    if (!phline_bg_inner_) return;
    tap4cont_bt_ = UIButton::create({}, look.settings["button_tap4next"].textOr());
    phline_bg_inner_->addChildAlignedA(tap4cont_bt_, kTapIconPlace);
    if (wallAnimates()) BasicAnims::decorateWithUpDown(tap4cont_bt_, kTapIconSwaySeconds, kIconSwing, 0);
}

void PhraseDisplay::appear(bool replaces_another) {
    if (!bubble_ || !wallAnimates()) return;
    if (replaces_another) {
        // The bubble keeps its full opacity and place here, since the reader already has one
        // before them.
        zunTimelineAnimation::create("comtalk_phrase2", true)
            ->addTrack(PROPERTY_SCALE, {{0, 1}, {kAppearSeconds, kReplaceSwell}, {kSettleSeconds, 1}})
            .playOn(bubble_);
    } else {
        // Fades in while it slides home and grows from 0.8 to 1.02, then settles at 1. The slide
        // is relative to its place: with a text_xoff of 20 it starts 60 aside and ends at 0, where
        // addBubble() put it.
        zunTimelineAnimation::create("comtalk_phrase1", true)
            ->addTrack(PROPERTY_ALPHA, {{0, 0}, {kAppearSeconds, 1}})
            .addTrack(PROPERTY_SCALE,
                      {{0, kAppearFromScale}, {kAppearSeconds, kAppearOvershoot}, {kSettleSeconds, 1}})
            .addTrack(PROPERTY_X_REL, {{0, kSlideFactor * direction.text_xoff}, {kAppearSeconds, 0}})
            .playOn(bubble_);
    }
}

void PhraseDisplay::recede() {
    unchild(std::exchange(tap4cont_bt_, nullptr));
    // Taking the value out makes the move happen once, even if recede() is called again.
    if (const std::optional<Point> rest = std::exchange(avatar_rest_, std::nullopt)) {
        // The bobbing must stop first, or it would go on moving the avatar away from its resting
        // place.
        BasicAnims::removeAnims(phline_avat_);
        phline_avat_->setPosition(*rest);
        phline_avat_->setScale(kAvatarRestScale);
    }
    // With a background, only that and the text fade, and the avatar keeps its opacity. Titles,
    // page lines and bubbles without a background fade as a whole.
    if (phline_bg_inner_) {
        phline_bg_inner_->setAlpha(kEarlierBackgroundAlpha);
        phline_text_->setAlpha(kEarlierTextAlpha);
    } else {
        setAlpha(kEarlierTitleAlpha);
    }
}

void PhraseDisplay::pulse(bool strongly) {
    // Strength changes only the pace of the text's highlight, 8 against 4; the avatar's picture
    // pulses the same either way.
    BasicAnims::decorateWithFlickering(
        phline_text_, {.autostop = 1,
                       .highlight = kPulseHighlight,
                       .highlight_pingpong_speed = strongly ? kSlowPulseFrames : kQuickPulseFrames});
    BasicAnims::decorateWithPressing(
        avatar_picture_, {.autostop = 1, .pingpong_speed = kSlowPulseFrames, .scale_wh = kPulseScale});
}

}  // namespace apsis
