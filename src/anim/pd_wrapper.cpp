/*
 * Builds particle systems from a named configuration and texture and ties their life to sprites.
 * constructPE() takes a cached recipe from findRecipe(), adds the new system to the target and has
 * it deleted on completion or when the target leaves the stage. followTo() ties a system to a
 * further sprite and moves its emitter from a timer there. Both record the system in a list
 * attached to the sprite, through which deleteAll() finds it again.
 */
#include "anim/pd_wrapper.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_man.h"
#include "assets/embedded_asset.h"
#include "core/mixins.h"
#include "display/sprite.h"

namespace apsis {
namespace {

struct Recipe {
    EmitterConfig config;
    Ref<Texture> texture;
};

// The pointer stays valid, as map entries do not move and none is erased here. A failure is not
// stored, so the next call looks the assets up, and may warn, again.
const Recipe* findRecipe(std::string_view config_id, std::string_view texture_id) {
    static std::map<std::pair<std::string, std::string>, Recipe> sysopt_cache;
    std::pair<std::string, std::string> key(config_id, texture_id);
    if (const auto cached = sysopt_cache.find(key); cached != sysopt_cache.end()) return &cached->second;

    const EmbeddedAsset* embedded = zunAssetMan::assetClass(config_id);
    const XmlDocument xml = embedded ? embedded->xml() : zunAssetMan::assetXml(config_id);
    const auto config = xml ? EmitterConfig::read(*xml) : std::nullopt;
    const Ref<Texture> texture = zunAssetMan::assetTexture(texture_id);
    if (!config || !texture) {
        zunMixins::WARN("PDWrapper: cant create pex",
                        Value::list({config_id, texture_id, texture ? Value("[Texture]") : Value(nullptr)}));
        return nullptr;
    }
    return &sysopt_cache.emplace(std::move(key), Recipe{*config, texture}).first->second;
}

// Systems that a sprite takes with it when it leaves the stage. A battle's layer sees thousands of bursts,
// so they share one removal action and the finished ones are forgotten.
struct SystemList {
    std::vector<Weak<ParticleSystem>> systems;
};
// Separate types give a sprite two independent lists, so followStop() leaves the systems that the
// sprite hosts alone.
struct Hosted : SystemList {};
struct Followers : SystemList {};

// The list is emptied before the loop, so a change to it during a deletion cannot upset the
// iteration.
template <class List>
void deleteAll(UISprite& sprite) {
    if (auto* list = sprite.findAttachment<List>()) {
        for (const auto& system : std::exchange(list->systems, {})) PDWrapper::deletePE(system.lock());
    }
}

template <class List>
void deleteOnRemoval(UISprite& sprite, const Ref<ParticleSystem>& system) {
    // Has to be read before attachment() creates the list.
    const bool is_first = !sprite.findAttachment<List>();
    auto& systems = sprite.attachment<List>().systems;
    std::erase_if(systems, [](const auto& entry) { return entry.expired(); });
    systems.emplace_back(system);
    if (!is_first) return;
    sprite.addOnRemovedFromStage([](UISprite& removed) {
        deleteAll<List>(removed);
        // With the list gone, the next system counts as the first again and registers a new
        // action.
        removed.dropAttachment<List>();
    });
}

}  // namespace

Ref<ParticleSystem> PDWrapper::constructPE(std::string_view config_id, std::string_view texture_id,
                                           const Ref<UISprite>& target) {
    const Recipe* recipe = target ? findRecipe(config_id, texture_id) : nullptr;
    if (!recipe) return nullptr;
    const auto system = make<ParticleSystem>(recipe->config, recipe->texture);
    target->addChild(system);
    system->completed.connect(whileAlive(system, [](ParticleSystem& finished) { deletePE(&finished); }));
    deleteOnRemoval<Hosted>(*target, system);
    return system;
}

void PDWrapper::startPE(const Ref<ParticleSystem>& system, double x, double y, double seconds) {
    if (!system) return;
    system->emitter = {x, y};
    system->start(seconds);
}

void PDWrapper::updatePE(const Ref<ParticleSystem>& system, const EmitterUpdate& update) {
    if (!system) return;
    EmitterConfig& config = system->config;
    // An unset value writes the property's own value back: with just endSize given, the other
    // seven rows change nothing.
    const std::pair<const std::optional<double>&, double&> properties[] = {
        {update.emitterX, system->emitter.x},        {update.emitterY, system->emitter.y},
        {update.emitterXVariance, config.area.x},    {update.emitterYVariance, config.area.y},
        {update.emitAngle, config.angle.value},      {update.emitAngleVariance, config.angle.variance},
        {update.startSize, config.start_size.value}, {update.endSize, config.end_size.value},
    };
    for (const auto& [value, property] : properties) property = value.value_or(property);
}

void PDWrapper::fastForwardPE(const Ref<ParticleSystem>& system, int steps, double seconds_per_step) {
    if (!system) return;
    system->stop(true);
    system->start();
    // Runs within the call: 60 steps of 0.05 advance the system by 3 seconds before this returns.
    for (int step = 0; step < steps; ++step) system->advanceTime(seconds_per_step);
}

// By value, so the system outlives its removal even if the parent held the last other reference.
void PDWrapper::deletePE(Ref<ParticleSystem> system) {
    UISprite::unchild(system);
}

void PDWrapper::followTo(const Ref<ParticleSystem>& system, const Ref<UISprite>& sprite, double period_ms,
                         const EmitterOffset& offset) {
    if (!system || !sprite) return;
    deleteOnRemoval<Followers>(*sprite, system);
    // Returns true when there is nothing left to follow, which ends the timer. The offset is not
    // rotated: a sprite at (100, 50) with offsets 0 and -10 puts the emitter at (100, 40).
    const auto follow = [follower = Weak(system), leader = Weak(sprite), offset] {
        const auto particles = follower.lock();
        const auto followed = leader.lock();
        if (!particles || !particles->parent() || !followed) return true;
        particles->emitter = followed->position() + Point(offset.xoff, offset.yoff);
        particles->config.angle.value = followed->rotation() + offset.roff;
        return false;
    };
    // The first call places the emitter at once; a system that has no parent yet gets no timer.
    if (!follow()) sprite->startLocalTimer_tf(period_ms, follow, "ffpe_follow");
}

void PDWrapper::followStop(const Ref<UISprite>& sprite) {
    if (sprite) deleteAll<Followers>(*sprite);
}

}  // namespace apsis
