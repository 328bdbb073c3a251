/*
 * Starts and stops the talk that fills the screen. A start closes what is open, merges settings,
 * aliases and refs, and scans the talk for its pictures; a dry run ends there, while a real one
 * builds a `Talk` and shows its first phrase. The open talk hangs on its root sprite, and the
 * container tag on that root is how the static calls find it. Between talks the player keeps just
 * the text styles.
 */
#include "game/story/game_comix.h"

#include "anim/basic_anims.h"
#include "core/configs.h"
#include "core/object_util.h"
#include "game/story/player/asset_scan.h"
#include "game/story/player/talk.h"
#include "ui/dialog.h"
#include "ui/feature_looks.h"

namespace apsis {
namespace {

constexpr double kFadeOutSeconds = 0.5;

// A talk belongs to its root sprite, so that none of it outlives the screen.
struct OpenTalk {
    Ref<Talk> talk;
};

// With page_id "p7" and no screenplay_id the id is "p7"; with neither it is "unknown".
TalkState newState(const TalkOverloads& overloads) {
    TalkState state = {
        .screenplay_id = overloads.screenplay_id.empty() ? overloads.page_id : overloads.screenplay_id,
        .core_state = overloads.corestate.asRecord(),
        .user_state = overloads.userstate.asRecord(),
        .chap_state = Value::record({{"bgs", Value::list()}})};
    if (state.screenplay_id.empty()) state.screenplay_id = "unknown";
    state.core_state.set("_screenplay_id", state.screenplay_id);
    state.user_state.ensureList("chz");
    // The interpreter is handed these records, so the id and the "chz" list must be in them first.
    state.tavi = &StoryScripts::getTavi(state.core_state, state.user_state, overloads.storystate.asRecord(),
                                        state.chap_state);
    return state;
}

}  // namespace

Value GameComix_v2::config_default_talks() {
    const FeatureLooks::Talks& skin = featureLooks().config_default_talks;
    return Value::record({
        {"uistate", zunConfigs::MODULES.zunStateMan.state_tutors},
        {"strid_next", "LABEL.COMIX.NEXT"},
        {"strid_scrpn", "LABEL.COMIX.SCROLLPANEL"},
        {"button_style", "btdef_norm_cl30_ct3"},
        {"button_style_inactive", "btdef_off_cl30_ct3"},
        {"button_close_style", "btmini_exit"},
        {"button_backlog_style", "btmini_rewind"},
        {"button_tap4next", "tutorial_taph"},
        {"choices_sfx", "sfx_ok_btn"},
        {"choices_background", skin.choices_background},
        {"choices_delimiter", skin.choices_delimiter},
        {"text_font", skin.text_font},
        {"phrase_finmark", skin.phrase_finmark},
        {"actor_slot_layers", 10},
        {"textwall_phrases", 3},
        {"historynick_color", "#aaaaaa"},
        {"historytext_color", "#ffffff"},
    });
}

GameComix_v2& GameComix_v2::inst() {
    static GameComix_v2 player;
    return player;
}

bool GameComix_v2::isScreenPlayActive() {
    return static_cast<bool>(UIDialogUtil::getContainer(COMIX_SPRITE_TAG));
}

ScreenplayResult GameComix_v2::startScreenplay(const Value& talk, const Value& index, TalkOverloads overloads,
                                               bool dry_run) {
    // A dry run passes here too, so listing the pictures of one talk closes another that is open.
    stopScreenplay(false);
    UIDialog::cancelModals();

    const TalkState state = newState(overloads);
    const Value refs = getCombinedRefs(index);
    TalkSettings settings = {.talk_overloads = Value::record(),
                             .talk_aliases = getCombinedDefns(index, "aliases")};
    // Order decides who wins: a key set by the caller stays, then come the defaults, and refs fill
    // what is left.
    for (const Value& source : {overloads.settings, config_default_talks(), refs}) {
        zunObjectUtil::cloneObjectShallow(source, settings.talk_overloads, true);
    }
    talk_styles_ = settings.textBlock()["text_styles"].valueOr(talk_styles_);
    settings.talk_styles = talk_styles_;
    settings.addDerivedKeys();

    ScreenplayResult result = scanAssets(talk, refs, settings);
    if (dry_run) {
        reportUndefinedRefs(state.screenplay_id, result.asset_notfound_list);
        return result;
    }

    const auto opened = make<Talk>(talk, state, settings, std::move(overloads.onOk));
    result.root = opened->root();
    // The local reference ends with this function; from then on the attachment keeps the talk
    // alive for as long as its root.
    result.root->attachment<OpenTalk>().talk = opened;
    opened->showCurrentPhrase();
    return result;
}

void GameComix_v2::stopScreenplay(bool animated) {
    if (!animated) {
        UIDialogUtil::closeContainerByTag(COMIX_SPRITE_TAG);
    } else if (const Ref<UISprite> root = UIDialogUtil::getContainer(COMIX_SPRITE_TAG)) {
        // Without its tag the fading root no longer counts as an active talk, and a new start will
        // not find it. Dropping the attachment releases the talk now, so just the pictures fade.
        UIDialogUtil::untagContainer(root);
        root->dropAttachment<OpenTalk>();
        BasicAnims::unchildByAlpha(root, kFadeOutSeconds);
    }
}

}  // namespace apsis
