/*
 * Puts the desktop services together behind the Platform interface and runs the main loop.
 * `createDesktopPlatform` opens the window first, as nothing can run without it, and hands it to
 * DesktopPlatform, which owns everything else. `run` calls the frame function and rests between
 * frames; it does not call `poll` itself. `poll` takes in window events and moves the network,
 * system and sound along, and the services that report later do so through one shared
 * DeliveryQueue.
 */
#include "platform/desktop/desktop_platform.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/json.h"
#include "platform/desktop/beast_sockets.h"
#include "platform/desktop/curl_http.h"
#include "platform/desktop/desktop_system.h"
#include "platform/desktop/mixer.h"
#include "platform/desktop/receipt_signer.h"
#include "platform/desktop/sdl_input.h"
#include "platform/desktop/sdl_sound_card.h"
#include "platform/desktop/sdl_window.h"
#include "platform/desktop/silent_output.h"
#include "platform/folder_storage.h"
#include "platform/page.h"
#include "platform/stand_in_rating.h"
#include "platform/stand_in_store.h"

namespace apsis {
namespace {

namespace fs = std::filesystem;

// Whole nanoseconds, rounded down: 60 ticks a second, for example, would give 16,666,666.
constexpr auto kFramePeriod = std::chrono::nanoseconds(1'000'000'000 / kTicksPerSecond);
// How long the loop may wait for an event before it polls the network and the sound again.
constexpr double kLongestRestMs = 50;

void warn(std::string_view text) {
    fmt::print(stderr, "apsis: warning: {}\n", text);
}

void warnUnlessWritable(const fs::path& folder) {
    // `create_directories` gives true only when it made the folder, so the permissions of one that
    // already existed are left as they are.
    std::error_code error;
    // The player's identity is kept here, so the folder is theirs alone.
    if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    if (!fs::is_directory(folder, error) || access(folder.c_str(), W_OK) != 0) {
        warn(fmt::format("cannot write to {}; the player and the options will not be kept", folder.string()));
    }
}

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> languages;
    const std::unique_ptr<SDL_Locale, void (*)(void*)> locales(SDL_GetPreferredLocales(), SDL_free);
    // SDL ends the list with an entry that has no language, and gives null when it knows no
    // locales; the loop copes with both. Language "en" with country "GB" becomes "en-GB", while
    // "fr" without a country stays "fr".
    for (const SDL_Locale* locale = locales.get(); locale && locale->language; ++locale) {
        if (std::string_view(locale->language) == "C") continue;
        languages.push_back(locale->country ? fmt::format("{}-{}", locale->language, locale->country)
                                            : locale->language);
    }
    return languages;
}

// The window opens as large as the player left it.
constexpr char kWindowSizeFile[] = "window_size.json";

std::optional<PixelSize> rememberedWindowSize(const fs::path& storage_folder) {
    const auto text = readWholeFile(storage_folder / kWindowSizeFile, 1024).toOptional();
    if (!text) return std::nullopt;
    const Value size = parseJson(*text);
    const PixelSize remembered{size["width"].intOr(0), size["height"].intOr(0)};
    // Too small in either direction is enough to drop the size, and the window then opens at the
    // size given in the options.
    if (remembered.width < kMinimumWindowSize.width || remembered.height < kMinimumWindowSize.height)
        return std::nullopt;
    return remembered;
}

void rememberWindowSize(const fs::path& storage_folder, PixelSize size) {
    // A failed write is ignored on purpose: it costs no more than the remembered size.
    static_cast<void>(replaceFile(storage_folder / kWindowSizeFile,
                                  toJson(Value::record({{"width", size.width}, {"height", size.height}}))));
}

class DesktopPlatform final : public Platform {
public:
    DesktopPlatform(std::unique_ptr<SdlWindow> window, const DesktopOptions& options)
        : window_(std::move(window)),
          bundle_(options.installation),
          storage_(options.storage_folder),
          http_(queue_, options.storage_folder / "http_cache"),
          system_(queue_, options.setting, preferredLanguages()) {
        // If the working folder cannot be found, the path is left empty and the start goes on.
        std::error_code ignored;
        invocation_ = {options.arguments, fs::current_path(ignored).string()};
        warnUnlessWritable(options.storage_folder);
        store_.behaviour.sign = receiptSigner(options.store_signing_key);
        // The bare pointer is sound because the signal belongs to the same window. The folder is
        // copied, as `options` need not outlive the constructor.
        window_->resized.connect([window = window_.get(), folder = options.storage_folder] {
            if (const auto size = window->windowedSize()) rememberWindowSize(folder, *size);
        });
        if (!sound_card_.isOpen()) {
            warn(fmt::format("there is no sound: {}", SDL_GetError()));
            // With no card to draw on the mixer, `poll` advances this output in its place.
            silent_output_.emplace(mixer_);
        }
    }

    Audio& audio() override { return mixer_; }
    Bundle& bundle() override { return bundle_; }
    Http& http() override { return http_; }
    Input& input() override { return input_; }
    Page& page() override { return no_page_; }
    RatingPrompt& rating() override { return rating_; }
    Sockets& sockets() override { return sockets_; }
    Storage& storage() override { return storage_; }
    StoreBilling& store() override { return store_; }
    System& system() override { return system_; }
    Window& window() override { return *window_; }

    // The queue is delivered last, so that what the pumps have just posted arrives in this same
    // call and not one later.
    void poll() override {
        deliverInvocation(*window_, invocation_);
        window_->beginFitMoment();
        for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
        http_.pump();
        sockets_.pump();
        system_.pump();
        if (silent_output_) silent_output_->advance();
        mixer_.retireEnded();
        queue_.deliver();
    }

    // Vertical sync alone cannot pace the loop: a frame in which nothing changed presents nothing. A rest
    // ends early for an event of the window; the network and the sound are only polled, so it is short.
    void run(std::function<double()> frame) override {
        using RealClock = std::chrono::steady_clock;
        for (auto next = RealClock::now(); !quitting_;) {
            const double rest_ms = std::min(frame(), kLongestRestMs);
            const auto now = RealClock::now();
            // A frame that ran late moves the schedule to now, so lost time is not made up by a
            // burst of frames.
            next = std::max(next + kFramePeriod, now);
            const auto rest_end = now + std::chrono::duration_cast<RealClock::duration>(
                                            std::chrono::duration<double, std::milli>(rest_ms));
            // A rest that ends before the next frame is due becomes a plain sleep until then. With
            // a period of about 16.7 ms, a wish of 5 ms just after a frame on time sleeps the
            // period out, while a wish of 200 ms is cut to 50 and waits for events below.
            if (rest_end <= next) {
                std::this_thread::sleep_until(next);
                continue;
            }
            // With a null pointer SDL leaves the event in its queue, where `poll` finds it.
            // Rounding up keeps a rest of 20.3 ms from ending early, at 20.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(rest_ms)));
            next = RealClock::now();
        }
    }

    void quit() override { quitting_ = true; }

private:
    void handle(const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT) window_->handle(event.window);
        if (event.type == SDL_SYSWMEVENT) window_->handle(*event.syswm.msg);
        // Whoever listens to `close_requested` decides whether the game ends; with no listener it
        // ends at once.
        if (event.type == SDL_QUIT)
            window_->close_requested.empty() ? quit() : window_->close_requested.emit();
        emitInput(event, input_);
    }

    std::unique_ptr<SdlWindow> window_;
    // Members are destroyed in reverse order, so the queue must stay above the services that are
    // given a reference to it. The same holds for the mixer and its two outputs.
    DeliveryQueue queue_;
    Input input_;
    FolderBundle bundle_;
    FolderStorage storage_;
    CurlHttp http_;
    BeastSockets sockets_{queue_};
    DesktopSystem system_;
    Mixer mixer_{queue_};
    SdlSoundCard sound_card_{mixer_};
    std::optional<SilentOutput> silent_output_;
    Page no_page_;
    StandInStore store_{queue_};
    StandInRating rating_;
    std::optional<Invocation> invocation_;
    // Looked at between frames, so the frame that calls `quit` still runs to its end, and so does
    // the rest after it.
    bool quitting_ = false;
};

}  // namespace

Expected<std::unique_ptr<Platform>> createDesktopPlatform(const DesktopOptions& options) {
    const std::optional<PixelSize> remembered = rememberedWindowSize(options.storage_folder);
    auto window = SdlWindow::open(options.title, remembered.value_or(options.window_size));
    if (!window) return Failure{window.error()};
    // The screen may be smaller than the natural size, or have shrunk or gained panels since the player
    // left the window.
    (*window)->keepWithinScreen();
    // A peer that hangs up is an error of that connection, not the end of the game.
    std::signal(SIGPIPE, SIG_IGN);
    return std::unique_ptr<Platform>(std::make_unique<DesktopPlatform>(std::move(*window), options));
}

}  // namespace apsis
