// The configuration loader, which also takes the clients' error reports.
#include <zlib.h>

#include "base/json.h"
#include "base/text.h"
#include "server/features.h"
#include "server/hosts.h"
#include "server/world.h"

namespace apsis::server {
namespace {

// The client expects its page's events, which take 100 ms, before the configuration.
constexpr int kConfigHoldMs = 150;
// A longer report is cut to this length, not refused.
constexpr int kMaxReportLength = 20000;

// Negative window bits make zlib write a bare deflate stream, without its header and checksum, so
// the reader must inflate it as raw data.
std::string deflateRaw(std::string text) {
    constexpr int kMemoryLevel = 8;
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::bad_alloc();
    }
    // deflateBound gives the largest size the output can need, so a single deflate call with
    // Z_FINISH can complete the stream.
    std::string packed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(text.data());
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer from that upper bound to the bytes really written.
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

Response serveLoader(World& world, const Request& request) {
    const Form form = request.form();
    // The configuration depends on the request's host, and it is built and packed anew for each
    // request.
    if (form.get("method") == "load_gd_zip") {
        return {.content_type = "application/octet-stream",
                .body = deflateRaw(toJson(world.config.forClient(request.host))),
                .hold_ms = kConfigHoldMs};
    }

    require(form.get("method") == "admin_warn", ErrorCode::kUnknownCommand, "unknown method");
    const Value report = Value::record({
        {"ts", world.now()},
        {"uid", identify(form).uid},
        {"msg", substr16(form.get("msg"), 0, kMaxReportLength)},
    });
    // The report is built beforehand, so the transaction holds nothing but the journal entry.
    world.transact([&] { world.documents.appendToJournal("admin_warn", report); });
    return Response::json(Value::record({{"stored", 1}}));
}

}  // namespace

void installLoader(World& world) {
    world.routes["/config/"] = serveLoader;
}

}  // namespace apsis::server
