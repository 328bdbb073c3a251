/*
 * Assembles the browser's services into one platform and drives them from the page's frame loop.
 * The page calls the exported frame function, which runs the function stored by `run`. `poll` then
 * fetches the page's waiting events and sends each through the shared queue to the service that it
 * names. `run` must come before the first frame, because until then there is no function to call.
 */
#include "platform/web/web_platform.h"

#include <emscripten.h>

#include "platform/stand_in_rating.h"
#include "platform/stand_in_store.h"
#include "platform/web/browser.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_files.h"
#include "platform/web/web_network.h"
#include "platform/web/web_page.h"
#include "platform/web/web_system.h"
#include "platform/web/web_window.h"

namespace apsis {
namespace {

// Outside the class because the exported C function takes no argument that could lead it to the
// platform.
std::function<double()> frame_function;

class WebPlatform final : public Platform {
public:
    Audio& audio() override { return audio_; }
    Bundle& bundle() override { return bundle_; }
    Http& http() override { return http_; }
    Input& input() override { return window_.input; }
    Page& page() override { return page_; }
    RatingPrompt& rating() override { return rating_; }
    Sockets& sockets() override { return sockets_; }
    Storage& storage() override { return storage_; }
    StoreBilling& store() override { return store_; }
    System& system() override { return system_; }
    Window& window() override { return window_; }

    void poll() override {
        // The queue is this platform's own, so `this` outlives what waits in it.
        for (const Value& event : browser::call("events.take").items())
            queue_.post([this, event] { route(event); });
        queue_.deliver();
        // What the network's events have just queued should not wait a frame.
        queue_.deliver();
    }

    void run(std::function<double()> frame) override {
        // Stored before the loop starts, so that the first frame finds it.
        frame_function = std::move(frame);
        browser::call("loop.start");
    }

    void quit() override { browser::call("loop.stop"); }

private:
    // Each service reads the rest of the event itself. An event for a service not listed here is
    // dropped without a report.
    void route(const Value& event) {
        const std::string service = event["service"].toText();
        if (service == "view") return window_.handle(event);
        if (service == "http") return http_.handle(event);
        if (service == "sockets") return sockets_.handle(event);
        if (service == "audio") return audio_.handle(event);
        if (service == "page") return page_.handle(event);
    }

    // Declared before the services that take a reference to it: members are built in this order
    // and destroyed in reverse, so the queue exists for as long as they do.
    DeliveryQueue queue_;
    WebWindow window_;
    WebBundle bundle_;
    WebStorage storage_;
    WebHttp http_{queue_};
    WebSockets sockets_{queue_};
    WebAudio audio_;
    WebPage page_;
    WebSystem system_;
    StandInStore store_{queue_};
    StandInRating rating_;
};

}  // namespace

Expected<std::unique_ptr<Platform>> createWebPlatform() {
    std::unique_ptr<Platform> web = std::make_unique<WebPlatform>();
    // The window's constructor has already tried to create the context, so the result is known
    // here. On failure the whole platform is destroyed on return.
    if (!web->window().hasGlContext()) return Failure{"there is no WebGL"};
    return web;
}

std::string pageOrigin() {
    return browser::call("system.describe")["origin"].textOr() + "/";
}

void reportFailedStart(const std::string& reason) {
    browser::call("loop.fail", {reason});
}

}  // namespace apsis

// Gives how many milliseconds the page may wait, unless an event comes, before the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE double apsis_frame() {
    return apsis::frame_function();
}
