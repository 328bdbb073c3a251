// Offers the probe to the page's scripts as `probeLook(query)`.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "base/json.h"
#include "platform/web/browser.h"
#include "web/probe/probe.h"

// clang-format off
EM_JS(void, offer_probe, (), {
    globalThis.probeLook = (query) => JSON.parse(UTF8ToString(_probe_look(Module.bridge.park(JSON.stringify(query)))));
});
// clang-format on

namespace apsis {
namespace {

Probe& probe() {
    static Probe the_probe;
    return the_probe;
}

EM_BOOL onAnimationFrame(double, void*) {
    probe().watch();
    return EM_TRUE;
}

// The program's main function is the real one, which knows nothing of the probe.
[[gnu::constructor]] void install() {
    offer_probe();
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

}  // namespace
}  // namespace apsis

extern "C" EMSCRIPTEN_KEEPALIVE const char* probe_look(int query_handle) {
    using namespace apsis;
    static std::string answer;
    answer = toJson(probe().look(parseJson(browser::takeBytes(query_handle))));
    return answer.c_str();
}
