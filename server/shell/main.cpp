// apsis-server: reads the command line and the settings, and runs the service behind a listener.
#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdlib>
#include <span>

#include "core/settings.h"
#include "platform/files.h"
#include "platform/folder_bundle.h"
#include "server/service.h"
#include "server/shell/listener.h"

namespace apsis::server {
namespace {

constexpr std::uint16_t kDefaultPort = 8470;
// A format string that main() fills with the default port and then the default number of new
// players, so its two {} must keep that order, and a literal brace would have to be doubled.
constexpr char kUsage[] = R"(Usage: apsis-server [OPTION]...
The local server of Apsis: HTTP and WebSocket on one port.

  --address IP      listen there (default 127.0.0.1; 0.0.0.0 lets other machines in)
  --port N          listen on that port (default {}; 0 takes any free one)
  --database FILE   keep the records there (default server.db in the game's storage
                    folder, which APSIS_HOME moves; :memory: keeps nothing)
  --content FOLDER  serve that built content (default: the one beside the program)
  --seed N          repeat the same chances in every run
  --no-simulated    leave out the simulated players
  --new-players N   let one address make N new players an hour (default {})
  --hand-over NICK  give the player NICK, from a database made before devices had credentials,
                    to the next device that asks for it (again for each other player)
  --help            show this

SIGINT and SIGTERM stop it at once; SIGHUP stops it when the last player has left.
APSIS_SETTINGS may name a file with other secrets and markers, as it does for the game.
)";

// Starts with the defaults, which the options then overwrite. They are worked out whenever one is
// made, so the installation is looked for and a seed drawn even when only the help is wanted.
struct CommandLine {
    std::string address = "127.0.0.1";
    std::uint16_t port = kDefaultPort;
    bool wants_help = false;
    Options options = {
        .content_folder = FolderBundle::findInstallation(),
        .database = defaultStorageFolder() / "server.db",
        .seed = sharedRandom().nextBits(),
    };
};

void printError(const std::string& line) {
    fmt::print(stderr, "apsis-server: {}\n", line);
}

// Takes the whole text or throws: "80x" is refused because the reading stops before its end, and
// 70000 as a port because it does not fit 16 bits.
template <class Number>
void readNumber(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end())
        throw std::runtime_error(fmt::format("bad number \"{}\"", text));
}

// Begins at 1, since argument 0 is the program's name. Of an option given twice the last counts,
// except for --hand-over, which gathers its nicks.
CommandLine readCommandLine(std::span<char*> arguments) {
    CommandLine line;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::string_view option = arguments[index];
        // Moves `index` on to the value, so that the loop does not take it for an option. `option`
        // was read before that and still names the option in the error. Whatever follows is the
        // value, even if it begins with two dashes.
        const auto value = [&] {
            if (++index == arguments.size())
                throw std::runtime_error(fmt::format("{} needs a value", option));
            return arguments[index];
        };
        if (option == "--address") {
            line.address = value();
        } else if (option == "--port") {
            readNumber(value(), line.port);
        } else if (option == "--database") {
            line.options.database = value();
        } else if (option == "--content") {
            line.options.content_folder = value();
        } else if (option == "--seed") {
            readNumber(value(), line.options.seed);
        } else if (option == "--new-players") {
            readNumber(value(), line.options.new_players_per_hour);
        } else if (option == "--hand-over") {
            line.options.handed_over.emplace_back(value());
        } else if (option == "--no-simulated") {
            line.options.simulated_players = false;
        } else if (option == "--help") {
            // The reading goes on, so a wrong option after --help is still an error.
            line.wants_help = true;
        } else {
            throw std::runtime_error(fmt::format("unknown option \"{}\"; see --help", option));
        }
    }
    return line;
}

// Every connection takes a file, and the usual limit of 1024 is soon reached by clients that hold theirs.
void raiseFileLimit() {
    rlimit limit{};
    // A process may raise its soft limit as far as the hard one without privileges. If either call
    // fails, the server goes on with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// The records hold every player's letters, and the folder the secrets that sign their sessions: what the
// server makes, only its owner may read. The game's own folder is the server's, however it was made.
void makeFolder(const std::filesystem::path& folder) {
    // Comes before anything is made, and before the return below, because the mask also covers the
    // files that the process makes later.
    umask(S_IRWXG | S_IRWXO);
    // A bare file name such as "server.db" has no parent path, and neither has ":memory:", so
    // there is no folder to make.
    if (folder.empty()) return;
    std::filesystem::create_directories(folder);
    // The comparison fails if one of the folders does not exist, as when the records are kept
    // elsewhere and the default folder was never made. Taking the error here makes that a plain no
    // instead of an exception.
    std::error_code elsewhere;
    if (std::filesystem::equivalent(folder, defaultStorageFolder(), elsewhere))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

// Returns when the listener stops, and throws if a step of starting up fails. The steps depend on
// their order: the settings come before everything that may read them, and the folder before the
// service that keeps its records there.
void serve(CommandLine line) {
    applySettingsFile(line.options.content_folder / "embedded" / "settings.json");
    if (const char* path = std::getenv("APSIS_SETTINGS"); path && *path) applySettingsFile(path);

    raiseFileLimit();
    // The port comes first, so that a second server gives up before it touches the database.
    Listener listener(line.address, line.port);
    // Reads the database's path while the options are still whole, for they are moved into the
    // service below.
    makeFolder(std::filesystem::path(line.options.database).parent_path());
    line.options.report = printError;
    // Declared after the listener and so destroyed before it, as Listener::run() demands.
    Service service(std::move(line.options));

    // With port 0 this line tells which port was taken. It is flushed because output to a pipe or
    // file is held back in a buffer, and run() does not return until the server stops.
    fmt::print("apsis-server: listening on http://{}/\n", listener.authority());
    std::fflush(stdout);
    listener.run(service);
}

}  // namespace
}  // namespace apsis::server

int main(int argc, char** argv) {
    using namespace apsis::server;
    try {
        CommandLine line = readCommandLine({argv, static_cast<std::size_t>(argc)});
        if (line.wants_help) {
            fmt::print(kUsage, kDefaultPort, Options().new_players_per_hour);
        } else {
            serve(std::move(line));
        }
        // A stop by signal ends here as well, once run() has returned, and so counts as success.
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        printError(error.what());
        return EXIT_FAILURE;
    }
}
