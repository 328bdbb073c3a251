/*
 * Wires the headless services to one delivery queue and lets a test drive them frame by frame.
 */
#include "platform/headless/headless_platform.h"

namespace apsis {

HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(HeadlessOptions{}) {}

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options)
    : window_(queue_, options.window_size, options.pixel_density, options.gl, options.drawable),
      bundle_(options.installation),
      storage_(options.storage_folder),
      http_(queue_),
      sockets_(queue_),
      system_(queue_, options.setting, options.languages),
      page_(queue_, options.setting == Setting::kWeb) {
    if (options.setting != Setting::kWeb) invocation_ = {options.arguments, options.working_folder};
    if (options.real_network) {
        http_.useRealNetwork(options.storage_folder.empty() ? "" : options.storage_folder / "http_cache");
        sockets_.useRealNetwork();
    }
}

// The queue is delivered last, so that what the pumps before it post can still arrive in this
// poll.
void HeadlessPlatform::poll() {
    deliverInvocation(window_, invocation_);
    http_.pump();
    sockets_.pump();
    speakers_.advance();
    mixer_.retireEnded();
    queue_.deliver();
}

void HeadlessPlatform::step() {
    if (has_quit_) return;
    // Once a frame function is set, `step` leaves polling to it and ignores the number it returns.
    if (frame_) {
        frame_();
    } else {
        poll();
    }
}

}  // namespace apsis
