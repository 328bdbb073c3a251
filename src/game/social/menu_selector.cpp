/*
 * Shows a modal dialog with a row of pictures and, if asked for, a name field, and hands the
 * chosen item and the checked name to the caller's handler. Opening builds an optional backdrop
 * and the dialog, whose constructor lays out the content at once. Taps and typing just update the
 * selected index and the text; the finish step, reached by the button or the Enter key, validates
 * both and either alerts and stays open or calls the handler and closes. The selection marks are
 * kept in the order of the items, so one index serves both.
 */
#include "game/social/menu_selector.h"

#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "base/random.h"
#include "base/text.h"
#include "core/antimat.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "data/constants.h"
#include "display/state_man.h"
#include "game/widgets/game_tutorial.h"
#include "game/widgets/game_wiki.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kSlideDistance = 600;
constexpr double kDimDelayMs = 500;
constexpr double kPreselectDelayMs = 200;
constexpr double kDescriptionMargin = 200;
constexpr Placement kDescriptionPos = {0.5, 1, 0, -50, 0.5, 0};

constexpr Point kInputSize = {340, 30};
constexpr double kNameLabelWidth = 170;
constexpr double kNameLabelGap = 12;
constexpr double kChoiceTop = 10;
constexpr Placement kHelpButtonPos = {1, 0, -40, 0};
constexpr Point kPicturePivot = {0.5, 0.12};

constexpr int kFirstUnguidedLevel = 2;
constexpr double kArrowSeconds = 5;
// The arrow stands left of the next button and points at it.
constexpr int kArrowDistance = 30;

// Falls back to the last name when the first is empty. The result may itself be empty, and
// onSelectFinish then refuses it unless the player types another.
std::string ownName() {
    const TUser& user = *Core::getCurrentUser();
    return user.ref_fname.empty() ? user.ref_lname : user.ref_fname;
}

// Makes a starting name that fits the limit of 15. "Captain Longbeard" has 17 characters and
// becomes "Captain"; a single word of 20 has no space to cut at and is reduced to its first 14.
// The result can still be too short, which is checked at the finish.
std::string shortened(std::string_view full_name) {
    std::string name = zunStringUtil::trimAll(full_name);
    if (length16(name) > MenuSelector::NICK_MAXLEN) name = name.substr(0, name.find(' '));
    if (length16(name) > MenuSelector::NICK_MAXLEN) name = substr16(name, 0, MenuSelector::NICK_MAXLEN - 1);
    return name;
}

// Both limits are inclusive: names of 3 and of 15 pass the length test, and then the word filter
// decides.
bool isAcceptable(const std::string& name) {
    const int length = length16(name);
    return length >= MenuSelector::NICK_MINLEN && length <= MenuSelector::NICK_MAXLEN &&
           !Antimat::checkTextForMat(name);
}

Ref<UISprite> createPicture(const std::string& address, Point pivot, const std::optional<Point>& box = {}) {
    // Without a box the fit options stay at their defaults; with one the picture is always fitted
    // into it.
    LoadImageOptions options = {.pivot_pos = pivot};
    if (box) {
        options.fit_size = FITSIZE_ALWAYS;
        options.ww = box->x;
        options.hh = box->y;
    }
    const Ref<UISprite> picture = UISprite::create();
    picture->loadImage(address, options);
    return picture;
}

// Goes behind the dialog, and fades out after it.
Ref<UISprite> createBackdrop(const SelectorOptions& params) {
    const Ref<UISprite> backdrop = UISprite::create();
    backdrop->freezeDimensions(zunConfigs::STAGE_W, zunConfigs::STAGE_H);
    backdrop->addChildAligned(createPicture(params.bg_url, {0.5, 0}), 0.5, 0, 0, 0, 0, 0);
    backdrop->addChildAlignedA(
        UIHtmlLabel::glyphLabelCreate(params.description, zunConfigs::STAGE_W - kDescriptionMargin,
                                      {.color = kWhite}),
        kDescriptionPos);
    return backdrop;
}

void showHelp(const SelectorItem& item) {
    if (item.wiki.empty()) {
        GameTutorial::showInfoById(item.hint);
    } else {
        GameWiki::ShowWikiHelp(item.wiki);
    }
}

}  // namespace

Ref<UISprite> MenuSelector::openSelector(SelectorOptions params) {
    // One selector at a time, found by the tag that the modality lock below is given. A caller
    // must be ready for the null.
    if (UIDialogUtil::getContainer(SPRITE_TAG)) {
        zunMixins::LOG("Error: Selector opened already");
        return nullptr;
    }
    UIDialog::cancelModals();
    const Ref<UISprite> layer = zunStateMan::getStateStage(Constants::UISTATE_USERTASKS);
    // Must come before the next line, which moves `params` into the dialog and leaves nothing here
    // to read.
    const Ref<UISprite> backdrop = params.bg_url.empty() ? nullptr : createBackdrop(params);
    const Ref<UISprite> dialog = make<MenuSelector>(std::move(params));
    if (backdrop) {
        // Added to the layer ahead of the dialog, so that it lies behind it. Its removal hangs on
        // the dialog's, whichever way the dialog is closed.
        layer->addChild(backdrop);
        dialog->addOnRemovedFromStage(
            whileAlive(backdrop, [](UISprite& left) { BasicAnims::unchildByAlpha(&left); }));
    }

    layer->addChildAlignedA(dialog, uiLayout().magaz_pos);
    UIDialogUtil::tagContainer(dialog, UIDialogUtil::DIALOGTAGS_PRIMARY);
    UIDialogUtil::modalityLock(dialog, SPRITE_TAG);
    UIDialogUtil::animateBySlideIn(dialog, {.y_from = kSlideDistance});
    // The dim waits half a second while the dialog slides in. The dialog may be closed within that
    // time, hence the tie to its life.
    zunFunctor::delayCall(kDimDelayMs,
                          whileAlive(dialog, [](UISprite& shown) { UIHinting::addDialogDim(&shown); }));
    return dialog;
}

// The name is read from the member and not from the parameter, which has been moved from by then.
// This relies on `dialog_params_` being declared before `selected_text_` in the class, since
// members are initialized in that order.
MenuSelector::MenuSelector(SelectorOptions dialog_params)
    : UISprite("MenuSelector"),
      dialog_params_(std::move(dialog_params)),
      selected_text_(shortened(dialog_params_.title_def.value_or(ownName()))) {
    UIDialog::addDialogBg(this, UIDialogUtil::constructBackgroundByStyle(dialog_params_.bg_style));
    // Needs the background in place: it adds to the dialog's foreground and centres the content on
    // the dialog's width.
    updateView();
    UIDialog::addDialogBgTitle(this, dialog_params_.title);
    pinToStage(this);

    // A description with leftUrl='a.png' gives a.png; one without it gives an empty text and no
    // picture.
    const std::string left_picture = zunStringUtil::between(dialog_params_.description, "leftUrl='", "'");
    if (!left_picture.empty()) {
        UIDialog::getDialogBg(this)->addChildAligned(createPicture(left_picture, {0.5, 0.5}), 0, 0.5, 0, 0, 0,
                                                     0);
    }
}

// Builds the content and is meant to run once, from the constructor. It adds children and appends
// to `marks_` without clearing either, so a second run would double them and break the match
// between marks and items.
void MenuSelector::updateView() {
    const std::size_t count = dialog_params_.selection.size();
    const Ref<UISprite> choices = UISprite::create();
    // The row is as wide as its choices together: three of the default 220 make 660.
    choices->freezeDimensions(dialog_params_.button_ww * static_cast<double>(count),
                              dialog_params_.button_hh);
    for (std::size_t index = 0; index < count; ++index) choices->addChild(createChoice(index));

    // Without a label there is no field, and `selected_text_` keeps the name it started with. That
    // name is still checked and passed to the handler.
    const Ref<UISprite> name_field = dialog_params_.title_name ? createNameField() : nullptr;
    // The numbers are vertical gaps between the sprites: 60 above the name field and 40 between it
    // and the choices.
    const ContentList content = {60, name_field, 40, choices};
    UIDialogUtil::distributeItemsVertically(content);
    UIDialogUtil::centerItemsHorizontally(content, 0, ww());
    UIDialog::getDialogFg(this)->addChild(name_field);
    UIDialog::getDialogFg(this)->addChild(choices);

    // Kept in a member because onSelect later points an arrow at it.
    next_button_ =
        UIButton::create(_l("LABEL.SELECTOR_OK"), dialog_params_.bt_style, dialog_params_.bt_overloads);
    next_button_->setOnClick(whileAlive(this, &MenuSelector::onSelectFinish));
    UIDialog::addDialogBgBorderControl(this, next_button_, 0.5, 1);
    if (!dialog_params_.no_cancel) UIDialog::addDialogBgCloseButton(this);

    // Picks a random choice if the player hasn't tapped one within 200 ms, so there is usually a
    // selection to confirm. It goes through onSelect like a tap, arrow included. With three items
    // the index is from 0 to 2; with none, nothing is selected and finishing raises the alert.
    zunFunctor::delayCall(kPreselectDelayMs, whileAlive(this, [count](MenuSelector& dialog) {
                              if (count == 0 || dialog.selected_item_) return;
                              dialog.onSelect(sharedRandom().integer(0, static_cast<int>(count) - 1));
                          }));
}

Ref<UISprite> MenuSelector::createNameField() {
    const auto onInput = [](MenuSelector& dialog, const std::string& text, const std::string& event) {
        // Returns before the text is stored, so a line break never gets into `selected_text_`; the
        // name is what the last ordinary input event left there.
        if (event == "enter" || text.find_first_of("\r\n") != std::string::npos)
            return dialog.onSelectFinish();
        dialog.selected_text_ = text;
    };
    const Ref<UISprite> input =
        UIHtmlLabel::nativeTextFieldCreate(whileAlive(this, onInput), kInputSize.x, kInputSize.y,
                                           {.color = "def", .initial_text = selected_text_, .size = "input"});
    const Ref<UISprite> well = UIDialog::wrapControlWithBorder(input, "bg_elem_inputfield");

    const Ref<UISprite> field = UISprite::create();
    // Half a label's width is left empty on the right, which moves the input nearer to the middle
    // when the whole field is centred. A well 350 wide gives 170 + 12 + 350 + 85 = 617.
    field->freezeDimensions(kNameLabelWidth + kNameLabelGap + well->ww() + kNameLabelWidth / 2, well->hh());
    field->addChildAligned(
        UIHtmlLabel::create(*dialog_params_.title_name, kNameLabelWidth, {.align = TextAlign::Right}), 0, 0.5,
        0, 0, 0, 0.5);
    field->addChildAligned(well, 0, 0.5, kNameLabelWidth + kNameLabelGap, 0, 0, 0.5);
    return field;
}

Ref<UISprite> MenuSelector::createChoice(std::size_t index) {
    const SelectorOptions& params = dialog_params_;
    const SelectorItem& item = params.selection[index];
    const Ref<UISprite> choice = UISprite::create();
    // The last argument is true just when there is no background, the case in which the choice
    // itself takes the taps below.
    choice->freezeDimensions(params.button_ww, params.button_hh, params.icon_bg.empty());
    // Choices stand side by side: with the default width the third starts at x = 440. A positive
    // `yoff` lowers a single choice from the common top.
    choice->setPosition(params.button_ww * static_cast<double>(index), kChoiceTop + item.yoff);

    const Ref<UISprite> background = params.icon_bg.empty() ? nullptr : wrapAround(params.icon_bg);
    choice->addChildAligned(background);
    UIButton::addOnTap(background ? background : choice,
                       whileAlive(this, [index](MenuSelector& dialog) { dialog.onSelect(index); }),
                       {.useHandCursor = true});
    choice->addChildAlignedA(createPicture(item.icon, kPicturePivot, item.size), params.icon_fg_pos);
    const std::string title = item.title_id.empty() ? item.title : _lh(item.title_id);
    choice->addChildAlignedA(UIHtmlLabel::create(title, params.button_ww, {.size = "small"}),
                             params.title_pos);

    const Ref<UISprite> mark = UISprite::create();
    mark->addChild(wrapAround(params.icon_sel));
    mark->setVisible(false);
    UIDialogUtil::tagContainer(mark, "_sele_it_self");
    choice->addChildAlignedA(mark, params.icon_sel_pos);
    // updateView creates the choices in ascending order, so the mark at an index belongs to the
    // item at that index. onSelect depends on it.
    marks_.push_back(mark);

    if (!item.wiki.empty() || !item.hint.empty()) {
        // The callback holds its own copy of the item, so it doesn't reach into the dialog's
        // options.
        choice->addChildAlignedA(UIButton::create({}, "btmini_help", {.onOk = [item] { showHelp(item); }}),
                                 kHelpButtonPos);
    }
    return choice;
}

void MenuSelector::onSelect(std::size_t index) {
    // There is one mark for each item, so an index that passes here is also valid for `selection`,
    // where onSelectFinish uses it unchecked.
    if (index >= marks_.size()) return;
    selected_item_ = index;
    for (const Ref<UISprite>& mark : marks_) mark->setVisible(mark == marks_[index]);

    constexpr const char* kGuidedFlag = "__seleii_select";
    // The arrow is for players below level 2 and shows once a run. A player above that returns
    // here without setting the flag.
    if (Core::getCurrentUser()->level >= kFirstUnguidedLevel || zunMixins::SINGLETONS[kGuidedFlag].truthy())
        return;
    zunMixins::SINGLETONS.set(kGuidedFlag, 1);
    UIHinting::addSpriteArrow(next_button_, -kArrowDistance, 0,
                              {.autoclose = kArrowSeconds, .frac_pos = {0, 0.5}, .refpic = "tutorial_arrow"});
}

void MenuSelector::onSelectFinish() {
    // The Enter key reaches the input under an alert, and while the dialog slides away.
    if (UIDialogUtil::modalityIsLocked(this) || UIDialog::parts(this).closing) return;
    // Both failures below alert and return with the dialog still open, so the player can correct
    // the choice or the name and try again.
    if (!selected_item_) {
        zunMixins::ALERT(dialog_params_.error_def.value_or(_l("LABEL.SELECTOR_NOTREADY")));
        return;
    }
    // Cleaned before the check, so tags don't count towards the length: "<b>Al</b>" becomes "Al",
    // which is too short. The handler gets this cleaned name, not the typed one.
    const std::string name = zunStringUtil::stripTags(zunStringUtil::trimAll(selected_text_));
    if (!isAcceptable(name)) {
        zunMixins::ALERT(_l("LABEL.SELECTOR_NOTREADY_BADNICK"));
        return;
    }
    // Copies, since the handler may dispose the dialog.
    const SelectorItem item = dialog_params_.selection[*selected_item_];
    // The handler is copied too, because dispose clears `onSelect` and would otherwise destroy the
    // function while it runs. Without a handler the dialog simply closes.
    if (const auto handler = dialog_params_.onSelect) handler(item, name);
    UIDialog::closeDialog(this);
}

// Drops the caller's callbacks first, which releases whatever they captured even if something
// still holds a reference to the disposed dialog.
void MenuSelector::dispose() {
    dialog_params_.onSelect = nullptr;
    dialog_params_.bt_overloads = {};
    UISprite::dispose();
}

}  // namespace apsis
