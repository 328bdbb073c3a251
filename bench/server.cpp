// The server's time for one turn of four fighters: the bots' thinking, the simulation and the JSON text. And
// how long one player's request can wait behind another's: the server has one thread, so a request that
// comes in while the heaviest request is served waits for all of it. That is measured on each path that a
// request can take: the main API, the real-time link, an upload, a flood of connections, and floods of dear
// requests from one address and from many. Another build of the program, named by APSIS_BENCH_OTHER_SERVER,
// is measured beside this one in those floods. And how much the real program grows under clients that make
// it hold what they never take: sockets that read nothing, from one address and from many, and what it keeps
// once they have gone, and bodies that never end.
#include <fmt/format.h>
#include <sys/resource.h>
#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <span>
#include <thread>

#include "core/settings.h"
#include "server/api_client.h"
#include "server/live_server.h"
#include "server/request_floods.h"
#include "server/server_process.h"
#include "server/service.h"
#include "server/upload_form.h"
#include "support/battlefields.h"
#include "support/measure.h"
#include "support/temp_folder.h"

// After <cstdio>, which it needs and does not include.
#include <jpeglib.h>

namespace apsis::server {
namespace {

constexpr int kBattlesPerField = 10;
constexpr double kBudgetUs = 5000;
constexpr double kStallBudgetMs = 200;
constexpr double kFloodBudgetMb = 64;

std::vector<double> timeTurns() {
    std::vector<double> samples;
    for (const auto& file : std::filesystem::directory_iterator(kFieldsFolder)) {
        const Value blocks = builtField(file.path().stem());
        for (int seed = 1; seed <= kBattlesPerField; ++seed) {
            Battle battle(fourArmedBots(blocks, seed));
            while (std::ranges::all_of(battle.fighters, &Fighter::isFighting)) {
                samples.push_back(bench::wallUs([&battle] { toJson(battle.playTurn().changes); }));
            }
        }
    }
    return samples;
}

// How a PNG file keeps its pixels.
struct PngLayout {
    std::uint8_t depth;        // Bits a channel.
    std::uint8_t colour_type;  // 0 is grey, 6 is red, green, blue and alpha.
    int bytes_per_pixel;
};

std::string pngChunk(std::string_view kind, std::string_view data) {
    const auto bigEndian = [](std::uint32_t number) {
        return std::string{static_cast<char>(number >> 24), static_cast<char>(number >> 16),
                           static_cast<char>(number >> 8), static_cast<char>(number)};
    };
    const std::string body = std::string(kind).append(data);
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return bigEndian(static_cast<std::uint32_t>(data.size())) + body +
           bigEndian(static_cast<std::uint32_t>(crc));
}

// A square, small in its file and a whole picture to decode: black, or a few rows of noise over and over, as
// few as the compressor's window reaches across. A server that encodes the noise again, in four channels,
// no longer finds it repeated.
std::string squarePng(int side, PngLayout layout, bool is_noisy) {
    constexpr std::size_t kWindowBytes = 30'000;
    const std::size_t row_bytes = static_cast<std::size_t>(side) * layout.bytes_per_pixel;
    std::mt19937 random(static_cast<std::uint32_t>(side));
    std::vector<std::string> rows(is_noisy ? std::max<std::size_t>(1, kWindowBytes / row_bytes) : 1,
                                  std::string(row_bytes, '\0'));
    for (std::string& row : rows) {
        for (char& byte : row) byte = is_noisy ? static_cast<char>(random()) : '\0';
    }
    std::string raw;
    for (int y = 0; y < side; ++y)
        raw.append(1, '\0').append(rows[static_cast<std::size_t>(y) % rows.size()]);
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packed_size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packed_size);

    std::string header;  // The width, then the height.
    for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>(side >> shift);
    header += header;
    header += std::string{static_cast<char>(layout.depth), static_cast<char>(layout.colour_type), 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", packed) +
           pngChunk("IEND", "");
}

struct Wait {
    double wall_ms;
    double cpu_ms;  // The server's own share, which a busy machine does not stretch.
};

// Players whose props are as large as the server keeps them, and the heaviest request of each path: a
// batch of as many requests for all of them as the server takes, a real-time batch of commands that each
// answer the longest chat there can be, and the upload of the picture that costs most to decode. The
// limits are found by trying, so that any server can be measured.
class Stall {
public:
    Stall() : service_(options()) {
        for (int i = 0; i < kHoarders; ++i) {
            const ApiClient hoarder = join(fmt::format("hoarder{}", i));
            hoard(hoarder);
            hoarders_.push(hoarder.uid);
        }
    }

    // Which batch is heaviest depends on the limits: asking for fewer players may let a command answer
    // before it is cut off.
    Wait batch() {
        const ApiClient attacker = join("attacker");
        Wait longest = {0, 0};
        for (std::size_t asked = 1; asked <= hoarders_.size(); ++asked) {
            const Value uids = Value::listOf(std::span(hoarders_.items()).first(asked));
            const Wait wait = batchWait(attacker, {"users_get", Value::record({{"uids", uids}})});
            longest = {std::max(longest.wall_ms, wait.wall_ms), std::max(longest.cpu_ms, wait.cpu_ms)};
        }
        return withBystander(longest);
    }

    Wait realtime() {
        const ApiClient talker = join("talker");
        const Value line = Value::record(
            {{"text", std::string(kMaxLineBytes, 'z')}, {"flags", std::string(kMaxFlagsBytes, 'f')}});
        for (int i = 0; i < kChatHistory; ++i) talker.realtime("chat_msg", toJson(line));
        Request batch = talker.realtimeRequest("chat_user");
        const Value command = json(batch.body)[0];
        for (std::size_t count = kMaxCommands; count > 0; count /= 2) {
            const Value commands = Value::list();
            for (std::size_t i = 0; i < count; ++i) commands.push(command);
            batch.body = toJson(commands);
            if (serve(batch).status == Status::kOk) break;
        }
        return withBystander(timed([&] { serve(batch); }));
    }

    Wait upload() {
        const ApiClient uploader = join("uploader");
        Wait longest = {0, 0};
        for (const std::string& picture : dearestPictures()) {
            const Request request = multipart(uploader.signedForm({}), picture);
            if (!tryParseJson(serve(request).body).value_or(Value())["url"].isText()) continue;
            const Wait wait = timed([&] { serve(request); });
            longest = {std::max(longest.wall_ms, wait.wall_ms), std::max(longest.cpu_ms, wait.cpu_ms)};
        }
        return withBystander(longest);
    }

private:
    static constexpr int kHoarders = 5;
    static constexpr std::size_t kMaxCommands = 1000;
    static constexpr std::size_t kSamples = 7;
    // The longest line and flags that the chat keeps, and as many lines as it remembers.
    static constexpr std::size_t kMaxLineBytes = 1000;
    static constexpr std::size_t kMaxFlagsBytes = 2000;
    static constexpr int kChatHistory = 30;
    static constexpr int kPictureSide = 1024;

    // Pictures as wide as any that the server has been seen to take, that fit in an upload, in the cheapest
    // and the dearest of the formats to decode.
    static std::vector<std::string> dearestPictures() {
        std::vector<std::string> pictures;
        for (const PngLayout layout : {PngLayout{8, 0, 1}, PngLayout{16, 6, 8}}) {
            for (int side = kPictureSide; side <= 4 * kPictureSide; side *= 2) {
                for (const bool is_noisy : {true, false})
                    pictures.push_back(squarePng(side, layout, is_noisy));
            }
        }
        return pictures;
    }

    Wait timed(const std::function<void()>& work) const {
        std::vector<double> wall;
        std::vector<double> cpu;
        while (wall.size() < kSamples) {
            wall.push_back(bench::wallUs(work) / 1000);
            cpu.push_back(bench::cpuUs(work) / 1000);
        }
        return {bench::percentile(wall, 0.5), bench::percentile(cpu, 0.5)};
    }

    // The request that comes in meanwhile is served after it.
    Wait withBystander(Wait wait) {
        const ApiClient bystander = join("bystander");
        wait.wall_ms += bench::wallUs([&] { bystander.record(); }) / 1000;
        wait.cpu_ms += bench::cpuUs([&] { bystander.record(); }) / 1000;
        return wait;
    }

    // The largest batch of the command that the server takes, timed a few times unless it takes a second.
    Wait batchWait(const ApiClient& sender, const ApiClient::Command& command) {
        std::vector<ApiClient::Command> commands(kMaxCommands, command);
        const auto timeMs = [&](double (*timer)(const std::function<void()>&)) -> std::optional<double> {
            const Request batch{
                .is_post = true, .target = "/api/batch/", .body = sender.batchForm(commands).encode()};
            std::string answer;
            const double ms = timer([&] { answer = serve(batch).body; }) / 1000;
            return answer.starts_with('[') ? std::optional(ms) : std::nullopt;
        };
        std::optional<double> first;
        while (!(first = timeMs(bench::wallUs)) && commands.size() > 1) commands.resize(commands.size() / 2);
        std::vector<double> wall = {first.value_or(0)};
        std::vector<double> cpu;
        while (wall.size() < kSamples && wall.front() < static_cast<double>(kMsPerSecond)) {
            wall.push_back(timeMs(bench::wallUs).value_or(0));
            cpu.push_back(timeMs(bench::cpuUs).value_or(0));
        }
        return {bench::percentile(wall, 0.5), cpu.empty() ? 0 : bench::percentile(cpu, 0.5)};
    }

    static Options options() {
        applySettingsFile(APSIS_SOURCE_DIR "/content/settings.json");
        return {.content_folder = APSIS_CONTENT_DIR, .simulated_players = false};
    }

    Response serve(const Request& request) {
        std::optional<Response> response;
        service_.handle(request, [&response](Response given) { response = std::move(given); });
        return std::move(*response);
    }

    ApiClient join(const std::string& uid) {
        service_.preparePlayer(uid, {});
        ApiClient client(std::bind_front(&Stall::serve, this), uid);
        client.logIn();
        return client;
    }

    Service service_;
    Value hoarders_ = Value::list();
};

// Connections that never finish their request, more than a process may usually hold, from two addresses,
// against the real program under the usual limit of files; and a player's request from each of those
// addresses and another. Nothing is answered after the longest that the request waits.
double floodWaitMs() {
    constexpr int kConnections = 1100;
    constexpr rlim_t kUsualFileLimit = 1024;
    constexpr int kLongestWaitS = 10;
    rlimit own{};
    getrlimit(RLIMIT_NOFILE, &own);
    rlimit usual = own;
    usual.rlim_cur = std::min(own.rlim_max, kUsualFileLimit);
    setrlimit(RLIMIT_NOFILE, &usual);
    const TempFolder folder;
    ServerProcess server((folder / "server.db").string());
    rlimit most = own;
    most.rlim_cur = own.rlim_max;
    setrlimit(RLIMIT_NOFILE, &most);

    std::vector<std::unique_ptr<RawConnection>> flood;
    for (int i = 0; i < kConnections; ++i) {
        flood.push_back(
            std::make_unique<RawConnection>(server.port, "GET /collect?v=1 HTTP/1.1\r\nHost: a\r\n",
                                            RawOptions{.from = i % 2 ? "127.0.0.1" : "127.0.0.3"}));
    }
    const auto answered = [&](const char* from) {
        const RawOptions options{.from = from, .read_timeout_s = kLongestWaitS};
        return exchange(server.port, {.target = "/collect?v=1"}, options).status == Status::kOk;
    };
    double longest = 0;
    for (const char* from : {"127.0.0.1", "127.0.0.2", "127.0.0.3"}) {
        bool is_answered = false;
        const double ms = bench::wallUs([&] { is_answered = answered(from); }) / 1000;
        longest = std::max(longest, is_answered ? ms : kLongestWaitS * 1000.0);
    }
    setrlimit(RLIMIT_NOFILE, &own);
    return longest;
}

// Dear requests on connections of their own, all at once, against the real program: avatars from one
// address or from many, and batches of requests to join the chat from many players and addresses. The middle
// of a few rounds of how long a player's request waits meanwhile.
class FloodStall {
public:
    explicit FloodStall(const std::string& program)
        : server_(program), bystander_(server_.join("bystander")) {}

    double avatars(int addresses) {
        return medianWaitMs([&](int round) {
            return avatarFlood(kConnections, addresses, static_cast<std::uint32_t>(round * 1000 + addresses));
        });
    }

    double records() {
        constexpr int kHoarders = 5;
        const Value hoarders = joinHoarders(server_, kHoarders);
        const std::vector<ApiClient> players = joinMany(server_, "reader", kConnections);
        return medianWaitMs([&](int) { return recordsFlood(players, hoarders); });
    }

    double presence() {
        const ApiClient talker = server_.join("talker");
        const std::vector<ApiClient> players = joinMany(server_, "chatter", kConnections);
        const std::vector<FloodRequest> flood = presenceFlood(talker, players);
        return medianWaitMs([&](int) { return flood; });
    }

private:
    static constexpr int kConnections = 64;
    static constexpr int kRounds = 5;

    double medianWaitMs(const std::function<std::vector<FloodRequest>(int round)>& flood) {
        return medianWaitBehindFloodsMs(server_.port(), kRounds, flood, [&] { bystander_.record(); });
    }

    LiveServer server_;
    ApiClient bystander_;
};

// A JPEG file of a square with soft colours, small to send and a whole picture to decode.
std::string squareJpeg(int side) {
    constexpr int kQuality = 80;
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &bytes, &size);
    encoder.image_width = static_cast<JDIMENSION>(side);
    encoder.image_height = static_cast<JDIMENSION>(side);
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, kQuality, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(side) * 3);
    while (encoder.next_scanline < encoder.image_height) {
        for (int x = 0; x < side; ++x) {
            row[x * 3] = static_cast<unsigned char>(x * 255 / side);
            row[x * 3 + 1] = static_cast<unsigned char>(encoder.next_scanline * 255 / side);
            row[x * 3 + 2] = static_cast<unsigned char>((x ^ encoder.next_scanline) & 0x3F);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    std::string file(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return file;
}

// The built content beside a site whose bundle is made as the browser version's build makes it, so that
// the bundle is there to be asked for without that build.
class SiteContent {
public:
    SiteContent() {
        namespace fs = std::filesystem;
        fs::create_directory_symlink(APSIS_CONTENT_DIR, folder_ / "content");
        fs::create_directories(folder_ / "web" / "site" / "game");
        const std::string command = fmt::format(
            "tar --create --file '{}' --directory '{}/embedded' --dereference --hard-dereference .",
            (folder_ / "web" / "site" / "game" / "bundle.tar").string(), APSIS_CONTENT_DIR);
        if (std::system(command.c_str()) != 0) throw std::runtime_error("the bundle could not be made");
    }

    std::string content() const { return folder_ / "content"; }

private:
    TempFolder folder_;
};

constexpr char kBundle[] = "/play/game/bundle.tar";
constexpr double kBytesPerMb = 1 << 20;

// Clients that make the loop or the threads beside it serve them first, against the real program: many
// addresses that each ask for something cheap once and then for something dear, all at once, the bundle
// or batches that read large records; handshakes with a made-up key for a player whose record is large, in
// a loop; and uploads from many addresses. The middle of a few rounds of how long a player's request waits
// meanwhile, or a player's own upload takes.
class PrimedFloods {
public:
    explicit PrimedFloods(const std::string& program)
        : server_(program, site_.content()), bystander_(server_.join("bystander")) {}

    double bundle() {
        constexpr int kAddresses = 256;
        return medianWaitMs([&](int) {
            std::vector<FloodRequest> flood;
            for (int i = 0; i < kAddresses; ++i)
                flood.push_back({floodAddress(i, kAddresses), {.target = kBundle}});
            prime(flood);
            return flood;
        });
    }

    // Each player's batch reads a large record three times.
    double batches(int count) {
        const ApiClient hoarder = server_.join("hoarder");
        hoard(hoarder);
        const std::vector<ApiClient> players = joinMany(server_, fmt::format("primed{}_", count), count);
        return medianWaitMs([&](int) {
            std::vector<FloodRequest> flood = recordsFlood(players, Value::list({hoarder.uid}), 3);
            prime(flood);
            return flood;
        });
    }

    // Two connections from each address, each asking again as soon as it is refused.
    double madeUpKeys() {
        constexpr int kAddresses = 64;
        constexpr int kConnections = 128;
        constexpr int kSamples = 10;
        const ApiClient victim = server_.join("victim");
        hoard(victim);
        const std::string upgrade =
            webSocketUpgrade("/rt/sub?rtslots=" + victim.channel() + "/rt1_chat&rt_key=madeup");
        std::atomic<bool> is_done = false;
        std::vector<std::jthread> attackers;
        for (int i = 0; i < kConnections; ++i) {
            attackers.emplace_back([&, from = floodAddress(i % kAddresses, kAddresses)] {
                while (!is_done) {
                    RawConnection(server_.port(), upgrade, {.from = from.c_str(), .read_timeout_s = 5})
                        .readLine();
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::vector<double> waits;
        for (int i = 0; i < kSamples; ++i)
            waits.push_back(bench::wallUs([&] { bystander_.record(); }) / 1000);
        is_done = true;
        return bench::percentile(waits, 0.5);
    }

    // How long the player's own upload takes while the others, each logged in from its own address, decode
    // theirs.
    double uploads() {
        constexpr int kAddresses = 256;
        constexpr int kSide = 1024;
        const std::string picture = squareJpeg(kSide);
        std::vector<ApiClient> players;
        for (int i = 0; i < kAddresses; ++i)
            players.push_back(server_.join(fmt::format("uploader{}", i), floodAddress(i, kAddresses)));
        const Request own = multipart(bystander_.signedForm({}), picture);
        return medianWaitBehindFloodsMs(
            server_.port(), kRounds,
            [&](int) {
                std::vector<FloodRequest> flood;
                for (int i = 0; i < kAddresses; ++i) {
                    flood.push_back(
                        {floodAddress(i, kAddresses),
                         multipart(players[static_cast<std::size_t>(i)].signedForm({}), picture)});
                }
                return flood;
            },
            [&] { exchange(server_.port(), own); });
    }

    // Connections from a few addresses that ask for the bundle through a small buffer and read nothing:
    // how much the server grows.
    double unreadFilesMb() {
        constexpr int kAddresses = 4;
        constexpr int kConnections = 256;
        constexpr int kBufferBytes = 4096;
        const std::size_t before = server_.residentBytes();
        std::vector<std::unique_ptr<RawConnection>> readers;
        for (int i = 0; i < kConnections; ++i) {
            const std::string from = fmt::format("127.0.9.{}", 1 + i % kAddresses);
            readers.push_back(std::make_unique<RawConnection>(
                server_.port(), requestBytes(server_.port(), {.target = kBundle}),
                RawOptions{.from = from.c_str(), .receive_buffer = kBufferBytes}));
        }
        bystander_.record();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return (static_cast<double>(server_.residentBytes()) - static_cast<double>(before)) / kBytesPerMb;
    }

private:
    static constexpr int kRounds = 5;

    // Each address of the flood asks for something cheap first.
    void prime(const std::vector<FloodRequest>& flood) const {
        for (const FloodRequest& each : flood)
            exchange(server_.port(), {.target = "/collect?v=1"}, {.from = each.from.c_str()});
    }

    double medianWaitMs(const std::function<std::vector<FloodRequest>(int round)>& flood) {
        return medianWaitBehindFloodsMs(server_.port(), kRounds, flood, [&] { bystander_.record(); });
    }

    SiteContent site_;
    LiveServer server_;
    ApiClient bystander_;
};

// The floods' figures for a program; another build may be named to be measured beside this one's.
std::vector<std::pair<std::string, double>> floodStalls(const std::string& program) {
    FloodStall avatars(program);
    std::vector<std::pair<std::string, double>> figures = {
        {"avatars", avatars.avatars(1)},
        {"avatars_spread", avatars.avatars(64)},
    };
    figures.emplace_back("rt_spread", FloodStall(program).presence());
    figures.emplace_back("batch_spread", FloodStall(program).records());
    figures.emplace_back("primed_files", PrimedFloods(program).bundle());
    figures.emplace_back("primed_batch64", PrimedFloods(program).batches(64));
    figures.emplace_back("primed_batch256", PrimedFloods(program).batches(256));
    figures.emplace_back("rt_made_up_keys", PrimedFloods(program).madeUpKeys());
    figures.emplace_back("upload_spread", PrimedFloods(program).uploads());
    return figures;
}

// Players made for nothing, four sockets each, from each of a number of addresses, that read nothing while
// the chat flows, as far as the server lets them.
class SilentSockets {
public:
    SilentSockets(int addresses, int players_each) {
        for (int i = 0; i < addresses * players_each; ++i) {
            players_.push_back(
                {server_.join(fmt::format("silent{}", i)), fmt::format("127.0.4.{}", 1 + i % addresses)});
        }
    }

    // How much the server grows while they listen to the chat.
    double growthMb(std::size_t chat_bytes) {
        constexpr int kSocketsEach = 4;
        before_ = server_.residentBytes();
        for (const auto& [player, from] : players_) {
            for (int i = 0; i < kSocketsEach; ++i) {
                sockets_.push_back(
                    std::make_unique<RawConnection>(server_.port(), webSocketUpgrade(player.subscription()),
                                                    RawOptions{.from = from.c_str(), .receive_buffer = 1}));
            }
        }
        chatter(chat_bytes);
        return grownMb();
    }

    // What the server has kept of that growth once they have all closed, and a moment has passed.
    double keptMb() {
        constexpr auto kMoment = std::chrono::seconds(3);
        sockets_.clear();
        std::this_thread::sleep_for(kMoment);
        exchange(server_.port(), {.target = "/collect?v=1"});
        return grownMb();
    }

private:
    void chatter(std::size_t bytes) {
        constexpr int kLinesPerBatch = 50;
        const ApiClient talker = server_.join("talker");
        const std::string line =
            toJson(Value::record({{"text", std::string(1000, 'z')}, {"flags", std::string(2000, 'f')}}));
        Request batch = talker.realtimeRequest("chat_msg", line);
        const Value commands = Value::list();
        for (int i = 0; i < kLinesPerBatch; ++i) commands.push(json(batch.body)[0]);
        batch.body = toJson(commands);
        for (std::size_t sent = 0; sent < bytes; sent += kLinesPerBatch * line.size())
            exchange(server_.port(), batch);
        exchange(server_.port(), {.target = "/collect?v=1"});
    }

    double grownMb() const {
        return (static_cast<double>(server_.residentBytes()) - static_cast<double>(before_)) / kBytesPerMb;
    }

    LiveServer server_;
    std::vector<std::pair<ApiClient, std::string>> players_;
    std::vector<std::unique_ptr<RawConnection>> sockets_;
    std::size_t before_ = 0;
};

// As many files as the system lets the bench have, for as long as it lives.
class MostFiles {
public:
    MostFiles() {
        getrlimit(RLIMIT_NOFILE, &own_);
        rlimit most = own_;
        most.rlim_cur = own_.rlim_max;
        setrlimit(RLIMIT_NOFILE, &most);
    }
    MostFiles(const MostFiles&) = delete;
    MostFiles& operator=(const MostFiles&) = delete;
    ~MostFiles() { setrlimit(RLIMIT_NOFILE, &own_); }

private:
    rlimit own_{};
};

// The largest bodies, all but their last byte, a few dozen from each of three addresses.
double slowBodiesMb() {
    constexpr int kAddresses = 3;
    constexpr int kEach = 32;
    const LiveServer server;
    const std::size_t before = server.residentBytes();
    std::string bytes = "POST /api/login/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                        std::to_string(kMaxRequestBytes) + "\r\n\r\n";
    bytes.append(kMaxRequestBytes - 1, 'a');
    std::vector<std::unique_ptr<RawConnection>> bodies;
    for (int i = 0; i < kAddresses * kEach; ++i) {
        const std::string from = fmt::format("127.0.2.{}", 1 + i % kAddresses);
        bodies.push_back(
            std::make_unique<RawConnection>(server.port(), bytes, RawOptions{.from = from.c_str()}));
    }
    exchange(server.port(), {.target = "/collect?v=1"});
    return static_cast<double>(server.residentBytes() - before) / kBytesPerMb;
}

}  // namespace
}  // namespace apsis::server

int main() {
    using namespace apsis;
    const std::vector<double> samples = server::timeTurns();
    const double median = bench::percentile(samples, 0.5);
    bench::report("server.turn.us", median);
    bench::report("server.turn.p99_us", bench::percentile(samples, 0.99));

    server::Stall stall;
    const std::pair<const char*, server::Wait> paths[] = {
        {"batch", stall.batch()},
        {"rt", stall.realtime()},
        {"upload", stall.upload()},
        {"flood", {server::floodWaitMs(), 0}},
    };
    const auto floods = server::floodStalls(server::kServerProgram);
    server::Wait longest = {0, 0};
    for (const auto& [path, wait] : paths) {
        longest = {std::max(longest.wall_ms, wait.wall_ms), std::max(longest.cpu_ms, wait.cpu_ms)};
    }
    for (const auto& [path, ms] : floods) longest.wall_ms = std::max(longest.wall_ms, ms);
    bench::report("server.stall_ms", longest.wall_ms);
    bench::report("server.stall_cpu_ms", longest.cpu_ms);
    for (const auto& [path, wait] : paths)
        bench::report(fmt::format("server.stall_ms.{}", path), wait.wall_ms);
    for (const auto& [path, ms] : floods) bench::report(fmt::format("server.stall_ms.{}", path), ms);
    if (const char* other = std::getenv("APSIS_BENCH_OTHER_SERVER"); other && *other) {
        for (const auto& [path, ms] : server::floodStalls(other))
            bench::report(fmt::format("server.stall_ms.{}.other", path), ms);
        bench::report("server.flood_mb.files.other", server::PrimedFloods(other).unreadFilesMb());
    }
    double most_mb = 0;
    const auto reportMb = [&most_mb](const char* name, double mb) {
        bench::report(fmt::format("server.flood_mb.{}", name), mb);
        most_mb = std::max(most_mb, mb);
    };
    reportMb("sockets", server::SilentSockets(1, 40).growthMb(std::size_t{4} << 20));
    {
        // 1,024 sockets over 32 addresses.
        const server::MostFiles files;
        server::SilentSockets sockets(32, 8);
        reportMb("addresses", sockets.growthMb(15'400'000));
        reportMb("closed", sockets.keptMb());
    }
    reportMb("bodies", server::slowBodiesMb());
    reportMb("files", server::PrimedFloods(server::kServerProgram).unreadFilesMb());
    return median <= server::kBudgetUs && longest.wall_ms <= server::kStallBudgetMs &&
                   most_mb <= server::kFloodBudgetMb
               ? EXIT_SUCCESS
               : EXIT_FAILURE;
}
