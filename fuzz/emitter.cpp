// Emitter files, read and then run.
#include "scene/particles.h"
#include "scene/xml.h"
#include "support/target.h"

void apsis::fuzz(const std::string& input) {
    const XmlDocument root = XmlNode::parse(input);
    const std::optional<EmitterConfig> config = root ? EmitterConfig::read(*root) : std::nullopt;
    if (!config) return;

    const auto system = make<ParticleSystem>(*config, nullptr);
    system->start();
    // The steps run from 0.016 to 30 seconds, so the bound on particles is checked after an
    // ordinary frame and also after a long jump made in a single call.
    for (const double seconds : {0.016, 0.5, 30.0}) {
        system->advanceTime(seconds);
        insist(std::cmp_less_equal(system->numParticles(), config->capacity), "too many particles");
    }
    system->dispose();
}
