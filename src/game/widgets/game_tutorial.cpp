#include "game/widgets/game_tutorial.h"

#include "anim/basic_anims.h"
#include "core/number_util.h"
#include "game/widgets/game_wiki.h"
#include "game/widgets/tutorial/page_builder.h"
#include "ui/dialog.h"
#include "ui/hinting.h"

namespace apsis {

namespace {

constexpr const char* kPendingKey = "_TUTORIAL_PENDING";
constexpr double kPopOffset = 40;
constexpr double kExtraButtonGap = -10;
constexpr int kNagDistance = -30;
constexpr double kNagSeconds = 5;

int tutor_step = GameTutorial::STEP_NOTUTORIAL;

int pendingChains() {
    return zunMixins::SINGLETONS[kPendingKey].intOr(0);
}

void countPending(int change) {
    zunMixins::SINGLETONS.set(kPendingKey, pendingChains() + change);
}

// True, and the flag is marked, when the id may show now.
bool claim(std::string_view caller, const std::string& flag_prefix, const std::string& id, int prob) {
    const std::string flag = flag_prefix + id;
    if (prob > 0 && zunNumberUtil::randomInteger(0, GameTutorial::PROB_EVERY_TIME - 1) < prob)
        GameTutorial::resetTutorialWindowShown(flag);
    if (!GameTutorial::isTutorialWindowShownable(flag)) {
        zunMixins::LOG(fmt::format("{}: {} skipped, already shown", caller, id));
        return false;
    }
    GameTutorial::setTutorialWindowShown(flag);
    return true;
}

// Nothing when the id has been shown before; else its first page, which is null when it is delayed or has
// no text.
std::optional<Ref<UISprite>> request(const std::string& id, TutorialOptions options) {
    if (!id.empty() && !claim("showTutorById", "", id, options.prob)) return std::nullopt;
    options.stat_hit_base = id.empty() ? "unknown" : id;
    UIHinting::cancelInfoPanels();
    if (options.clear_uihintings) UIHinting::cancelSpriteArrows();

    const std::string text = options.text
                                 ? zunI18nMan::applyTextMacros(*options.text, {options.params.record})
                                 : _lh(options.stat_hit_base, options.params);
    if (options.delay <= 0) return GameTutorial::showTutorPage(text, options);
    zunFunctor::delayCall(options.delay, [text, options] { GameTutorial::showTutorPage(text, options); });
    return Ref<UISprite>();
}

}  // namespace

bool GameTutorial::showTutorById(const std::string& id, TutorialOptions options) {
    return request(id, std::move(options)).has_value();
}

bool GameTutorial::showTutorsChain(const std::vector<std::string>& ids, TutorialOptions options) {
    if (const double delay = std::exchange(options.delay, 0); delay > 0) {
        countPending(1);
        zunFunctor::delayCall(delay, [ids, options] {
            countPending(-1);
            showTutorsChain(ids, options);
        });
        return true;
    }
    options.animate_in = true;
    for (const std::string& id : ids) showTutorById(id, options);
    return true;
}

// The pop and the extra button go to the page that this call built, not to one that showed already: a
// page that reopens from its own button's tap (the quest page after a removal) is built while the old one
// still shows, and the old one, closing, would take the new page's button with it.
Ref<UISprite> GameTutorial::showInfoById(const std::string& id, TutorialOptions options) {
    options.prob = PROB_EVERY_TIME;
    const Ref<UISprite> built = request(id, options).value_or(nullptr);
    if (built && options.cancel2_button) {
        options.cancel2_button->addOnClick(UIDialog::closer(built));
        UIDialog::addDialogBottomControl(built, options.cancel2_button, kExtraButtonGap,
                                         {.fit_center = true});
    }

    const PageRef visible = PageChain::visible();
    if (!visible) return nullptr;
    if (visible->sprite.is(built.get()) && !visible->style.animate) {
        UIDialogUtil::animateFromLastButton(built);
        // It must close at once, or the next page would wait for it.
        built->attachment<DialogParts>().dialog_close_anim = nullptr;
    }
    return visible->sprite.lock();
}

Ref<UISprite> GameTutorial::showTutorPage(const std::string& text, const TutorialOptions& options,
                                          bool append) {
    const std::vector<PageSource> sources = splitPages(text);
    if (!append && !sources.empty()) cancelAllTutors();
    Ref<UISprite> first;
    for (const PageSource& source : sources) {
        const PageRef page = buildPage(source, options);
        const Ref<UISprite> sprite = page->sprite.lock();
        PageChain::append(page);
        if (options.animate_in && page == PageChain::visible() && !page->style.animate &&
            PageChain::animates()) {
            BasicAnims::showByPopOut(
                sprite, kPopOffset, kPopOffset,
                {.fade_in = 1, .fade_in_from = 0.6, .size = 0.9, .time = 0.2, .touchable = true});
        }
        if (!first) first = sprite;
    }
    return first;
}

bool GameTutorial::nagButtonById(const Ref<UISprite>& button, const std::string& id,
                                 const TutorialOptions& options) {
    if (!button || id.empty() || !claim("nagButtonById", "WIKIb:", id, options.prob)) return false;
    return UIHinting::addSpriteArrow(button, 0, kNagDistance,
                                     {.autoclose = kNagSeconds, .refpic = "tutorial_arrow"}) != nullptr;
}

bool GameTutorial::showWikiById(const std::string& id, const TutorialOptions& options) {
    if (!claim("showTutorById", "WIKI:", id, options.prob)) return false;
    UIHinting::cancelInfoPanels();
    GameWiki::ShowWikiHelp(id);
    return true;
}

bool GameTutorial::setOnTutorShown(std::function<void()> action) {
    const PageRef page = PageChain::last();
    if (!page) {
        zunMixins::WARN("setOnTutorShown failed: to tutorial chain found!");
        return false;
    }
    page->on_close.push_back(std::move(action));
    return true;
}

bool GameTutorial::cancelAllTutors() {
    if (!isTutorialDialogActive()) return false;
    // First, since what runs as the pages close may open one that locks the buttons anew.
    UIButton::addLockForButtonId(0);
    PageChain::closeAll();
    return true;
}

bool GameTutorial::isTutorialActive(bool withAnyTutorWindow) {
    return tutor_step != STEP_NOTUTORIAL ||
           (withAnyTutorWindow && (pendingChains() > 0 || isTutorialDialogActive()));
}

bool GameTutorial::isTutorialDialogActive() {
    return PageChain::visible() != nullptr;
}

int GameTutorial::getStep() {
    return tutor_step;
}

void GameTutorial::advanceStep(const std::vector<std::string>& ids, int step) {
    tutor_step = step;
    showTutorsChain(ids, {.prob = PROB_EVERY_TIME});
}

}  // namespace apsis
