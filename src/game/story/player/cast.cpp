/*
 * Keeps track of who stands in which slot and changes it phrase by phrase. For each slot that a
 * phrase fills or clears, the old actor leaves first, then the new one is built, entered in
 * `scene_state_actors_` and given his mood. The map holds only present actors: whoever leaves is
 * taken out at once, while his sprite may still be fading. Sprites carry their slot's name and
 * their actor's tag as container tags, which is how clearing and hiding find them.
 */
#include "game/story/player/cast.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "anim/basic_anims.h"
#include "assets/asset_man.h"
#include "base/clock.h"
#include "core/configs.h"
#include "display/container_tags.h"
#include "game/story/player/scenery.h"
#include "game/story/story_errors.h"
#include "game/story/story_index.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kFadeSeconds = 0.1;

// The tag goes first, so that a search by tag does not meet a sprite that is already leaving.
void dismiss(const Ref<UISprite>& sprite) {
    ContainerTags::untagContainer(sprite);
    BasicAnims::unchildByAlpha(sprite, kFadeSeconds, kFadeSeconds);
}

// An empty list means everyone. Otherwise a name may be the slot's key as phrases write it, or a
// container tag of the sprite: its bare slot name or its actor's tag.
bool isNamedIn(const std::vector<std::string>& names, const std::string& slot, const Ref<UISprite>& sprite) {
    return names.empty() || std::any_of(names.begin(), names.end(), [&](const std::string& name) {
               return name == StoryIndex::config_dsl.at_templates + slot ||
                      ContainerTags::hasTag(sprite, name);
           });
}

TextAlign alignOf(const std::string& name) {
    if (name == "left") return TextAlign::Left;
    if (name == "right") return TextAlign::Right;
    return TextAlign::Center;
}

Ref<UISprite> textActor(const std::string& text, const Value& slot_format) {
    // A slot's own format replaces the default whole and is not merged with it, so one that gives
    // only a colour has neither the huge size nor the shadow.
    const Value format = slot_format.valueOr(Value::record({{"size", "huge"}, {"shadow", 1}}));
    return UISprite::wrapAroundSprite(UIHtmlLabel::create(text,
                                                          zunConfigs::STAGE_W * format["ww"].numberOr(1),
                                                          {.align = alignOf(format["align"].textOr()),
                                                           .bold = format["bold"].optionalBool(),
                                                           .color = format["color"],
                                                           .font = format["font"].optionalText(),
                                                           .shadow = format["shadow"].optionalInt(),
                                                           .size = format["size"],
                                                           .wrap = format["wrap"].optionalBool()}));
}

}  // namespace

Cast::Cast(TalkSettings settings, std::vector<Ref<UISprite>> layers)
    : settings_(std::move(settings)), effects_(settings_), layers_(std::move(layers)) {}

void Cast::applySlots(const Phrase& phrase) {
    // Three cases: unset clears nothing, an empty list clears every slot, and a filled one clears
    // those it names.
    ClearList cleared;
    if (const StoryEntry* entry = getEffectFromEffectsList(phrase.actions, "actor_clear")) {
        // The first element is the action's own name. An entry of actor_clear, a, b yields a and
        // b, and one with nothing after the name yields the empty list.
        cleared.emplace(entry->begin() + 1, entry->end());
    } else if (phrase.hasAction("scene_clear")) {
        cleared.emplace();
    }
    // Noted first, so that an actor who moves keeps his mood even when his old slot is filled before the new.
    const Value moods = Value::record();
    for (const auto& [slot, actor] : scene_state_actors_) {
        if (!actor.etag.empty()) moods.set(actor.etag, actor.actor_mood);
    }
    for (const std::string& name : settings_.slots().keys()) {
        const Value record = phrase[StoryIndex::config_dsl.at_templates + name];
        if (!record.isNil() || cleared) applySlot(name, record, cleared, moods);
    }
}

void Cast::applySlot(const std::string& name, const Value& record, const ClearList& cleared,
                     const Value& moods_by_tag) {
    const StoryEntries transitions = settings_.unpackArrayOfArrays(record["@animate"]);
    const std::string tag = record["actor_tag"].textOr();
    // An actor stands in one place at a time, so his tag is freed wherever he was. If that was
    // this very slot, it is empty by the next step and `vacate` is not called.
    if (!tag.empty()) removeTagged(tag);

    if (const auto found = scene_state_actors_.find(name); found != scene_state_actors_.end()) {
        // This refers into the map entry that `vacate` takes out, so it must not be used after
        // that call.
        const Ref<UISprite>& sprite = found->second.spr;
        // `cleared` may be dereferenced here because `applySlots` passes an absent record only
        // when it is set.
        if (!record.isNil() || (sprite && isNamedIn(*cleared, name, sprite)))
            vacate(name, record, transitions);
    }
    if (record.isNil()) return;

    std::string mood = record["actor_mood"].textOr();
    // The phrase's own mood wins, then the one the tag had before this phrase, then the default.
    if (mood.empty()) mood = moods_by_tag[tag].textOr(StoryIndex::config_dsl.actor_defmood);
    Actor actor = {.etag = tag, .edef = record};
    build(actor, name, transitions);
    // `emplace` would leave an existing entry as it is, so the slot has to be empty by now; the
    // steps above see to that.
    scene_state_actors_.emplace(name, std::move(actor));
    // Comes after the insertion because the mood is set by searching the map, and until then the
    // actor's layers are all hidden.
    swapActorMood(tag, mood);
}

void Cast::removeTagged(const std::string& tag) {
    const auto found = std::find_if(scene_state_actors_.begin(), scene_state_actors_.end(),
                                    [&tag](const auto& entry) { return entry.second.etag == tag; });
    if (found != scene_state_actors_.end()) dismiss(scene_state_actors_.extract(found).mapped().spr);
}

// A record without a picture gives its transitions to the one who leaves, whose own "die" then removes it.
void Cast::vacate(const std::string& name, const Value& record, const StoryEntries& transitions) {
    // A copy of the reference, since the extracted entry is destroyed at the end of this
    // statement.
    const Ref<UISprite> sprite = scene_state_actors_.extract(name).mapped().spr;
    if (transitions.empty() || !record["url"].isNil()) return dismiss(sprite);
    ContainerTags::untagContainer(sprite);
    effects_.modfImageTransition(sprite, {}, transitions, true);
}

void Cast::build(Actor& actor, const std::string& name, const StoryEntries& transitions) {
    const Value slot = settings_.slots()[name];
    const Value& record = actor.edef;
    // Without a place in the slot, or with neither picture nor text, there is no sprite. The actor
    // is still entered in the map, so `speakers` finds him with his mood.
    const Ref<UISprite> sprite = slot["fg_pos"].isNil() ? nullptr : makeSprite(record, slot);
    if (!sprite) return;
    const int zorder = slot["zorder"].intOr(-1);
    // A missing zorder reads as -1 and is refused as well. With three layers 0 to 2 are valid. The
    // throw comes before anything is put on stage, though the slot's former actor has already
    // left.
    if (zorder < 0 || zorder >= std::ssize(layers_))
        throw MalformedPhrase("the slot " + name + " has a bad zorder");
    const StoryEntries posteffects = settings_.unpackArrayOfArrays(record["@effect"]);

    layers_[static_cast<std::size_t>(zorder)]->addChildAlignedA(
        sprite, placementFrom(slot["fg_pos"]), record["xoff"].numberOr(0), record["yoff"].numberOr(0));
    actor.spr = sprite;
    actor.layers.emplace(*sprite, record, settings_);
    applySlotScale(*sprite, slot);
    effects_.modfImagePosteffects(sprite, {}, posteffects);
    // Taken after scale and effects but before any transition starts, so that the settled look is
    // what is remembered.
    PictureEffects::rememberState(sprite);
    ContainerTags::tagContainer(sprite, name);
    if (!actor.etag.empty()) ContainerTags::tagContainer(sprite, actor.etag);

    if (transitions.empty()) {
        BasicAnims::showByAlpha(sprite, kFadeSeconds);
    } else {
        effects_.modfImageTransition(sprite, {}, transitions);
    }
}

Ref<UISprite> Cast::makeSprite(const Value& record, const Value& slot) const {
    if (!record["url"].isNil()) {
        // The sprite is only a frame of the size read from the asset's name; `ActorLayers` puts
        // the pictures into it. A record with both url and text is treated as a picture.
        const Point box = zunAssetMan::assetNameExtractSize(settings_.unpackTextMacroc(record["url"]));
        const Ref<UISprite> sprite = UISprite::create();
        sprite->freezeDimensions(box.x, box.y);
        return sprite;
    }
    if (record["text"].isNil()) return nullptr;
    return textActor(settings_.unpackTextMacroc(record["text"]), slot["text_format"]);
}

void Cast::swapActorMood(const std::string& tag, const std::string& mood) {
    for (auto& [slot, actor] : scene_state_actors_) {
        if (actor.etag != tag) continue;
        actor.actor_mood = mood;
        // The order matters: `show` does the switching and runs only for an actor that has layers.
        // When it gives false every layer is now hidden, so the mood is reported as bad story
        // data, yet it stays noted as the actor's mood.
        if (!actor.layers || actor.layers->empty() || actor.layers->show(mood)) continue;
        zunMixins::WARN(fmt::format("Empty MOOD found: {}, actor {}", mood, tag), actor.edef);
        reportBadStoryData(fmt::format("malformed mood:{}:{}", tag, mood), "script:malformed_mood2");
    }
}

void Cast::autohide(const std::string& tag, double seconds) {
    if (std::isnan(seconds)) return hideTagged(tag);
    // NaN hides at once, while 0 or less still waits 1 ms and 2 seconds become 2001 ms. The tag is
    // looked up when the time is over, so the call affects whoever carries it then, and nothing
    // happens if the cast is gone.
    zunFunctor::delayCall(std::max(seconds, 0.0) * kMsPerSecond + 1,
                          whileAlive(this, [tag](Cast& cast) { cast.hideTagged(tag); }));
}

void Cast::hideTagged(const std::string& tag) {
    for (const Ref<UISprite>& sprite : ContainerTags::getContainers(tag)) {
        // Matched by sprite rather than by tag, because the name may be a slot's, which `etag`
        // does not hold. The entry goes before the fade ends, so the slot counts as free at once.
        std::erase_if(scene_state_actors_,
                      [&sprite](const auto& entry) { return entry.second.spr == sprite; });
        BasicAnims::unchildByAlpha(sprite, kFadeSeconds);
    }
}

std::vector<SpeakerOnStage> Cast::speakers(const std::string& tag) const {
    std::vector<SpeakerOnStage> found;
    for (const auto& [slot, actor] : scene_state_actors_) {
        if (actor.etag == tag) found.push_back({actor.actor_mood, actor.edef["moods"]});
    }
    return found;
}

}  // namespace apsis
