// Where sound data comes from: the embedded files and the network.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio.h"

namespace apsis {

class EmbeddedAsset;

// Read on first use and kept for the process. Null, with one warning, when it is not a sound.
std::shared_ptr<Sound> embeddedSound(const EmbeddedAsset& asset);

using SoundDownload = Expected<std::shared_ptr<Sound>>;

// Never answers during the call. Those who ask for a URL while it is on its way share one download.
void downloadSound(const std::string& url, std::function<void(const SoundDownload&)> on_done);

}  // namespace apsis
