// Sound through the browser, which keeps silent until the player's first gesture.
#pragma once

#include <map>

#include "base/value.h"
#include "platform/audio.h"

namespace apsis {

class WebAudio final : public Audio {
public:
    Expected<std::shared_ptr<Sound>> load(std::string mp3) override;
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, PlayOptions options) override;
    void handle(const Value& event);

private:
    std::map<int, std::function<void()>> on_complete_;
};

}  // namespace apsis
