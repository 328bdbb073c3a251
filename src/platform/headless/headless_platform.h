// The backend without a window, sound card or network, on which the tests run the real game. A test
// declares one, injects input and scripts the outside world through the accessors, which give the
// headless services with their extra controls. Everything injected arrives at the next `poll`.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/desktop/mixer.h"
#include "platform/desktop/silent_output.h"
#include "platform/folder_bundle.h"
#include "platform/headless/headless_files.h"
#include "platform/headless/headless_http.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_sockets.h"
#include "platform/headless/headless_system.h"
#include "platform/headless/headless_window.h"
#include "platform/headless/scripted_page.h"
#include "platform/platform.h"
#include "platform/stand_in_rating.h"
#include "platform/stand_in_store.h"

namespace apsis {

struct HeadlessOptions {
    std::vector<std::string> arguments = {};
    // An off-screen OpenGL ES 2 context whose pixels can be read back.
    bool gl = false;
    OffscreenDrawable drawable = {};
    std::filesystem::path installation = FolderBundle::findInstallation();
    std::vector<std::string> languages = {"ru-RU"};
    double pixel_density = 1;
    // Whether an address without a route goes to the real clients instead of being refused.
    bool real_network = false;
    // The page is there in the web setting only.
    Setting setting = Setting::kDesktop;
    // Without a folder, storage is kept in memory and HTTP answers are not cached.
    std::filesystem::path storage_folder = {};
    PixelSize window_size = kNaturalWindowSize;
    std::string working_folder = "/games/apsis";
};

class HeadlessPlatform final : public Platform {
public:
    HeadlessPlatform();
    // Throws `std::runtime_error` when GL is asked for and cannot be had.
    explicit HeadlessPlatform(const HeadlessOptions& options);

    Mixer& audio() override { return mixer_; }
    HeadlessBundle& bundle() override { return bundle_; }
    HeadlessHttp& http() override { return http_; }
    HeadlessInput& input() override { return input_; }
    ScriptedPage& page() override { return page_; }
    RatingPrompt& rating() override { return rating_; }
    HeadlessSockets& sockets() override { return sockets_; }
    HeadlessStorage& storage() override { return storage_; }
    StandInStore& store() override { return store_; }
    HeadlessSystem& system() override { return system_; }
    HeadlessWindow& window() override { return window_; }
    // Records the mixed sound.
    SilentOutput& speakers() { return speakers_; }

    void poll() override;
    // Only keeps the frame function, as a browser does; the test calls `step`.
    void run(std::function<double()> frame) override { frame_ = std::move(frame); }
    void quit() override { has_quit_ = true; }

    // One frame of the function given to `run`, or a bare `poll` before there is one. The clock is the
    // caller's to move.
    void step();
    bool hasQuit() const { return has_quit_; }

private:
    DeliveryQueue queue_;
    HeadlessWindow window_;
    HeadlessInput input_{queue_};
    HeadlessBundle bundle_;
    HeadlessStorage storage_;
    HeadlessHttp http_;
    HeadlessSockets sockets_;
    HeadlessSystem system_;
    ScriptedPage page_;
    Mixer mixer_{queue_};
    SilentOutput speakers_{mixer_};
    StandInStore store_{queue_};
    StandInRating rating_;
    std::optional<Invocation> invocation_;
    std::function<double()> frame_;
    bool has_quit_ = false;
};

}  // namespace apsis
