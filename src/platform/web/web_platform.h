// The backend for a web page. js/launch.js downloads the program and starts it.
#pragma once

#include <memory>
#include <string>

#include "platform/expected.h"
#include "platform/platform.h"

namespace apsis {

// Fails without WebGL.
Expected<std::unique_ptr<Platform>> createWebPlatform();

// The address of the server that the page came from, ending in "/".
std::string pageOrigin();
// Tells the page that the game could not start.
void reportFailedStart(const std::string& reason);

}  // namespace apsis
