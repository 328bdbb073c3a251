// News, text feeds, the warehouse and notifications. A local server has no network to notify anybody
// through, so notifications only go into the journal.
#include "base/json.h"
#include "base/text.h"
#include "server/api/store_shares.h"
#include "server/features.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr char kFeedDelimiter[] = "!###!";
constexpr std::size_t kMaxWarehouseValueBytes = 4096;
constexpr std::size_t kWarehouseDepth = 100;

// An item is dated when it is first served, so that a player sees it once, whenever it has been written.
Value getNews(Call& call) {
    const Value dates = call.world.documents.open("calendar", "news");
    const Value news = Value::list();
    for (const Value& text : call.world.config["srv_news"][call.name("cluster")].items()) {
        if (!dates.has(text.text())) dates.set(text.text(), call.world.now());
        news.push(
            Value::record({{"by_uid", "system_daily_bonus0"}, {"text", text}, {"ts", dates[text.text()]}}));
    }
    return Value::record({{"news", news}});
}

Response serveFeed(World& world, const Request& request) {
    const Value feeds = world.config["srv_feeds"];
    std::vector<std::string> pieces;
    for (const Value& piece : feeds[request.form().get("pres")].valueOr(feeds["tips"]).items())
        pieces.push_back(piece.text());
    return {.body = join(pieces, kFeedDelimiter)};
}

// A cluster is a list of the latest values added to it.
Value addToWarehouse(Call& call) {
    const Value value = call.data["value"];
    require(!value.isNil() && toJson(value).size() <= kMaxWarehouseValueBytes, ErrorCode::kMalformed,
            "bad field value");
    const std::string name = storeName(call, "cluster");
    const Value cluster = call.world.documents.open("warehouse", name);
    if (cluster.empty()) chargeOpening(call, "clusters", name, kPlayerClusters);
    Value::List& values = *cluster.ensureList("values").mutableItems();
    values.push_back(value);
    if (values.size() > kWarehouseDepth) values.erase(values.begin());
    return {};
}

Value readWarehouse(Call& call) {
    const Value cluster = call.world.documents.open("warehouse", call.name("cluster"));
    return Value::record({{"value", cluster["values"].valueOr(Value::list())}});
}

Value scheduleNotification(Call& call) {
    call.world.documents.appendToJournal(
        "dadd_notf", Value::record({
                         {"uid", call.player.uid},
                         {"type", call.text("type", Call::kMaxNameLength)},
                         {"due", static_cast<double>(call.world.now()) + call.number("delay")},
                     }));
    return {};
}

}  // namespace

void installNotices(World& world) {
    world.commands["dget_news"] = getNews;
    world.commands["dadd_notf"] = scheduleNotification;
    world.commands["wareh_add"] = addToWarehouse;
    world.commands["wareh_get"] = readWarehouse;
    world.routes["/feed/"] = serveFeed;
}

}  // namespace apsis::server
