// The page that shows the player's quest, and the three ways in which its button ends the quest.
#include "anim/basic_anims.h"
#include "audio/sound_effect.h"
#include "base/number.h"
#include "core/configs.h"
#include "data/item_reference.h"
#include "game/quests/game_quests.h"
#include "game/quests/tick_mark.h"
#include "game/shop/menu_bank.h"
#include "game/widgets/artk_icon.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

// Bounds the loop in `ShowQuests`, which would otherwise never end for a player with no eligible
// quest.
constexpr int kTriesToTake = 5;
constexpr double kSoundGapMs = 300;

constexpr Point kCardSize = {590, 230};
constexpr double kTextWidth = 372;
constexpr Placement kTaskPos = {0, 0, 26, 24, 0, 0};
constexpr Placement kProgressPos = {0, 0, 26, 186, 0, 0.5};
constexpr double kPrizeWidth = 150;
constexpr Placement kPrizePos = {0, 0, 500, 20, 0.5, 0};
constexpr Placement kVerdictPos = {0, 0, 376, 186, 0, 0};

constexpr double kVerdictPopSec = 1;
constexpr double kVerdictPopScale = 2.2;
// In milliseconds, unlike the pop's length in seconds: the waving starts 100 ms after the pop is
// over.
constexpr double kVerdictWaveDelayMs = 1100;

// What the page shows for a state, and the reason that its button passes when it closes the quest.
// Without a picture the card has no verdict.
struct StateLook {
    const char* button_key;
    GameQuests::State closes_as;
    const char* verdict_picture;
};

StateLook lookOf(GameQuests::State state) {
    switch (state) {
        case GameQuests::QUESTSTATE_DONE_SUCCESS: return {"LABEL.QUESTS.CLAIM.BT", state, "icon_gok"};
        case GameQuests::QUESTSTATE_DONE_FAIL: return {"LABEL.QUESTS.REMOVE.BT", state, "icon_attention"};
        // A quest still in progress can only be skipped, so its button closes it as such.
        default: return {"LABEL.QUESTS.REJECT.BT", GameQuests::QUESTSTATE_DONE_SKIP, nullptr};
    }
}

void addVerdict(UISprite& card, const char* picture) {
    const Ref<UISprite> verdict = UISprite::wrapAround(picture, 0, 0, 0.5, 0.5);
    if (!verdict) return;
    card.addChildAlignedA(verdict, kVerdictPos);
    BasicAnims::showByPopOut(verdict, 0, 0, {.fade_in = 1, .size = kVerdictPopScale, .time = kVerdictPopSec});
    // The page may be closed during the delay, hence the tie to the sprite's life.
    zunFunctor::delayCall(kVerdictWaveDelayMs,
                          whileAlive(verdict, [](UISprite& landed) { startWaving(&landed); }));
}

Ref<UISprite> createQuestCard(const GameQuests::QuestView& quest, std::int64_t seconds_left) {
    // The macros in a quest's texts are filled from its target and its journal entry, so one text
    // can show both the goal and the current count.
    const auto describe = [&](std::string_view field) {
        return zunI18nMan::applyTextMacros(quest.defn[field].textOr(), {quest.defn["target"], quest.journal});
    };
    const TextParams params = {
        {"desc", describe("text")},
        {"prize", quest.journal["prize"].textOr()},
        {"progr", describe("progress")},
        {"progr_ts", seconds_left > 0 ? ArtkIcon::getRashodnikSpanHint(seconds_left) : ""}};
    // A finished quest keeps the text of one in progress; the verdict picture and the button tell
    // them apart.
    const char* progress_key = quest.state == GameQuests::QUESTSTATE_DONE_FAIL
                                   ? "LABEL.QUESTS.ITEMSUB.FAIL"
                                   : "LABEL.QUESTS.ITEMSUB.INPROGRESS";

    const Ref<UISprite> card = UISprite::create();
    card->freezeDimensions(kCardSize.x, kCardSize.y);
    const LabelOptions left = {.align = TextAlign::Left};
    card->addChildAlignedA(UIHtmlLabel::create(_l("LABEL.QUESTS.ITEM", params), kTextWidth, left), kTaskPos);
    card->addChildAlignedA(UIHtmlLabel::create(_l(progress_key, params), kTextWidth, left), kProgressPos);
    if (!quest.journal["prize"].isNil())
        card->addChildAlignedA(UIHtmlLabel::create(_l("LABEL.QUESTS.ITEM.PRIZE", params), kPrizeWidth),
                               kPrizePos);
    if (const char* verdict = lookOf(quest.state).verdict_picture) addVerdict(*card, verdict);
    return card;
}

Ref<UIButton> createStateButton(const GameQuests::QuestView& quest) {
    const StateLook look = lookOf(quest.state);
    // Captures copies, because the list that the quest comes from is gone by the time the button
    // is pressed. The `true` makes a skip ask first and has no effect on the other two ways.
    const auto close = [quest, look] { GameQuests::closeUserActiveQuest(quest, look.closes_as, true); };
    return UIButton::create(_l(look.button_key), "def", {.onOk = close});
}

// The skip is handed over as the action for the payment to run. It calls `closeUserActiveQuest`
// again with `preliminary` false, which removes the entry instead of asking once more.
void askToSkip(const GameQuests::QuestView& quest) {
    const auto skip = [quest] {
        zunSoundEffect::soundPlay("sfx_send", kSoundGapMs);
        GameQuests::closeUserActiveQuest(quest, GameQuests::QUESTSTATE_DONE_SKIP, false);
    };
    MenuBank::execWithPayment(skip, quest.defn["skip"].optionalText(), "LABEL.QUESTS.REJECT_YESNO",
                              Value::record({{"dialog_bg", dialog_looks::kQuestionBackground}}));
}

// The completion is counted and the dialogs closed even when the quest has no prize; only the item
// and the info panel depend on one. The quantity comes from the prize reference itself.
void reward(const std::string& prize) {
    GameDBv3::incUserSrvProp(nullptr, "quests_completed", 1);
    UIDialog::cancelModals();
    zunSoundEffect::soundPlay("sfx_fanfare", kSoundGapMs);
    if (prize.empty()) return;
    Core::tapArtikul(prize, ItemReference::split(prize).count);
    UIHinting::addInfoPanel(_l("LABEL.QUESTS.SUCCESS_INFOPANEL", {{"prize", prize}}),
                            dialog_looks::kInfoPanelBackground,
                            {.close_bt = true, .time = 5, .uitag = "tmrdd_warn"});
}

}  // namespace

// A newcomer gets the alert and a statistics hit instead of the page. The argument is not used, so
// a reopened page goes through the same steps.
void GameQuests::ShowQuests(bool) {
    if (WarnNoobLock())
        return zunMixins::STAT_HIT(
            {.manual = true, .page = zunConfigs::GA_PATHS.SYS + "supernoob_lock_quest"});
    UIDialog::cancelModals();
    UIHinting::cancelSpriteArrows();

    // The quests are read again on each pass. Entries without a definition are left out, so they
    // do not keep a new quest from being taken.
    for (int tries = 0; tries < kTriesToTake && getUserActiveQuests().size() < QUESTS_NORM; ++tries)
        takeNewQuest();

    TutorialOptions page = {.next_bt = _l("LABEL.DIALOG_CLOSE")};
    // Only the first quest is shown. If none could be taken, the page still opens, without a card
    // or a second button.
    if (const std::vector<QuestView> quests = getUserActiveQuests(true); !quests.empty()) {
        const QuestView& quest = quests.front();
        page.label.sprites["quest"] =
            createQuestCard(quest, toInt64(secondsLeft(quest.defn, quest.journal).value_or(0)));
        page.cancel2_button = createStateButton(quest);
    }
    GameTutorial::showInfoById("LABEL.QUESTS.INFO", std::move(page));
}

// Ends a quest in a fixed order: the entry goes first, then the reward or the next page, then the
// marks.
void GameQuests::closeUserActiveQuest(const QuestView& quest_qq, State to_state, bool preliminary) {
    if (to_state == QUESTSTATE_DONE_SKIP && preliminary) return askToSkip(quest_qq);
    // Must come before the reward: a second press for the same quest finds no entry and pays
    // nothing.
    if (!removeEntry(quest_qq, to_state)) return;
    if (to_state == QUESTSTATE_DONE_SUCCESS) {
        reward(quest_qq.journal["prize"].textOr());
    } else {
        // After a failed or skipped quest the page opens again, and takes a new quest if the
        // journal has none left.
        ShowQuests(true);
    }
    UpdateQQInfo(Core::getCurrentUser());
}

}  // namespace apsis
