// Setting the game up, and letting time pass.
#include "support/game_driver.h"

#include "app/application.h"
#include "app/emulation/exe_setup.h"
#include "app/startup/bootstrap_web.h"
#include "base/random.h"
#include "base/text.h"
#include "core/mixins.h"
#include "core/settings.h"
#include "data/game_db.h"
#include "display/state_man.h"
#include "net/data_provider_iframe.h"
#include "platform/desktop/receipt_signer.h"
#include "scene/debug_console.h"
#include "server/hosts.h"
#include "session/core.h"
#include "support/driver/tutorials.h"
#include "support/driver/warning_watch.h"

namespace apsis {
namespace {

// giveUp passes this negated to substr16, to take the end of the log.
constexpr int kLogTailLength = 1500;

// A run that saves pictures needs GL even if the test did not ask for it, so APSIS_TOUR_DIR turns
// it on too.
HeadlessOptions platformOptions(const GameOptions& options) {
    HeadlessOptions platform{.arguments = options.arguments,
                             .gl = options.gl || std::getenv("APSIS_TOUR_DIR"),
                             .setting = options.setting,
                             .storage_folder = options.storage_folder,
                             .window_size = options.window_size,
                             .working_folder = options.working_folder};
    // The player goes before the test's own arguments: uid "7" with {"-a"} gives {"-user=7",
    // "-a"}.
    if (!options.uid.empty()) platform.arguments.insert(platform.arguments.begin(), "-user=" + options.uid);
    return platform;
}

}  // namespace

// clock_ and platform_ read options_ and not the moved-from parameter, so options_ has to be
// declared before them in the class.
GameDriver::GameDriver(GameOptions options)
    : options_(std::move(options)),
      clock_(options_.wall_ms),
      platform_(platformOptions(options_)),
      warnings_(std::make_unique<WarningWatch>()) {
    // The generator is shared by the whole process, so a new driver starts it afresh from its own
    // seed.
    sharedRandom() = Random(options_.seed);
    DebugConsole::tracing = std::getenv("APSIS_TRACE") != nullptr;
    // The settings come first: the store's signer below and the address in hostInPage are read
    // from them.
    loadSettings(platform_.bundle());
    platform_.store().behaviour.sign = receiptSigner(settings().store_test_key);
    if (options_.own_server) server_ = std::make_unique<LocalServer>(platform_, options_.server);
    // A player can be prepared only in a server of this process. With own_server off, the setup is
    // left unused here, though it still counts for the tutorials below.
    if (server_ && options_.player) server_->service().preparePlayer(options_.uid, *options_.player);
    if (options_.setting == Setting::kWeb) hostInPage();
    // Without a word from the test, a prepared player skips the tutorials and a new one gets them:
    // no player gives value_or(true), hence false here.
    must_skip_tutorials_ = !options_.tutorials.value_or(!options_.player);
}

GameDriver::~GameDriver() = default;

// Makes up the visit that a hosting page would hand to the game. The host, the uid and the time
// tag each appear in the visit and again in the session key, so they have to change together.
void GameDriver::hostInPage() {
    const std::string& uid = options_.uid;
    const std::string time_tag = "x1";
    const std::string_view host_id = server::kHosts.front().id;
    PageVisit visit{
        .config = Value::record({{"client_config_ver", ExeSetup::HOST_FCVER},
                                 {"host_id", host_id},
                                 {"server_config_url", settings().address(settings().host_hx.config_url)}}),
        .self = Value::record({{"refnick", uid},
                               {"fname", "Кира"},
                               {"lname", ""},
                               {"lang", "ru"},
                               {"ppic", TUser::getAvatarPPic(uid)}}),
        .session = Value::record(
            {{"referrer_type", "page"},
             {"refnick", uid},
             {"h1", uid},
             {"h2", time_tag},
             {"state", DataProvider_IFrame::CONST_PERM_POST + DataProvider_IFrame::CONST_STATE_INSTALLED},
             {"hkey", server::sessionKey(host_id, uid, time_tag)}})};
    // The test's hook runs when the key is already computed, and before the visit is moved into
    // the page.
    if (options_.page) options_.page(visit);
    platform_.page().host(std::move(visit));
}

// The game is made at the first need and not in the constructor, so a test or the second client
// can still set up the platform before it starts.
Application& GameDriver::application() {
    if (!application_) application_ = std::make_unique<Application>();
    return *application_;
}

// One step of the whole world: the clock moves first, then the server, then the game, so both see
// the new time. The signal comes last, when the game has finished its tick.
void GameDriver::tick() {
    Application& game = application();
    clock_.advanceOneTick();
    if (server_) server_->tick();
    game.tick();
    // While there is no HOST the exchange is not reached and the flag stays set. The first tick
    // that ends with a HOST clears it, so the marking happens once.
    if (zunMixins::HOST && std::exchange(must_skip_tutorials_, false)) markTutorialsAsRead();
    ticked.emit();
}

// Plays whole ticks, so it may overshoot by part of one: with ticks of 40 ms, 100 ms would take
// three. Zero plays none.
void GameDriver::wait(double ms) {
    const std::int64_t start = clock_.tickMs();
    while (static_cast<double>(clock_.tickMs() - start) < ms) tick();
}

// Looks before each tick, so a condition that holds already costs no time. Patience is checked
// only after the condition has failed, so one that comes true right at the limit still passes;
// with no patience it is tried once.
void GameDriver::waitUntil(const std::string& what, const std::function<bool()>& condition,
                           double patience_ms) {
    application();
    for (const std::int64_t start = clock_.tickMs(); !condition(); tick()) {
        if (static_cast<double>(clock_.tickMs() - start) >= patience_ms) giveUp(what);
    }
}

void GameDriver::logIn() {
    waitUntil("the login is done",
              [] { return Core::fatalErrorAllowSilent && zunBootstrapMiniWeb::preloaderLocked() == 0; });
}

// The state alone is not enough, its stage must be set as well. The lambda keeps only a view of
// the name, which is enough because the wait ends before this returns.
void GameDriver::waitForScreen(std::string_view state, double patience_ms) {
    const auto is_shown = [state] {
        return zunStateMan::currentState(Constants::UISTATE_GAMEROOT) == state &&
               zunStateMan::getStateStage(state, false);
    };
    waitUntil("the screen is " + std::string(state), is_shown, patience_ms);
}

// HOST must be set by now, for the condition calls it without looking.
void GameDriver::waitForServer() {
    waitUntil("the server has answered everything", [] {
        return zunMixins::HOST->hostServerRequest(GameDBv3::LOCALCMD_STAT, Value::record()) == 0;
    });
}

void GameDriver::allowWarning(std::string text) {
    warnings_->allowed.push_back(std::move(text));
}

const std::vector<std::string>& GameDriver::warnings() const {
    return warnings_->seen;
}

// giveUp throws, so no reference is taken when there is no player.
TUser& GameDriver::user() {
    if (!Core::getCurrentUser()) giveUp("there is a player");
    return *Core::getCurrentUser();
}

LocalServer& GameDriver::server() {
    if (!server_) throw std::logic_error("the server is in the first client's process");
    return *server_;
}

// Goes by the nick of the current user, so it needs both a player in the game and a server in this
// process.
server::Player GameDriver::storedPlayer() {
    return server().service().player(user().ref_nick);
}

// The reason stands at both ends, as the log and the screen between them can be long.
void GameDriver::giveUp(const std::string& what) const {
    throw std::runtime_error("waited in vain until " + what + "\n\nThe log ends:\n" +
                             substr16(DebugConsole::allLog(), -kLogTailLength) + "\n\nOn screen:\n" +
                             describeScreen() + "\nWaited in vain until " + what);
}

}  // namespace apsis
