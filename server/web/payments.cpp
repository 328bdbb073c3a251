// The host API, the payment page and the store's receipts. No money moves: the page books a pack for the
// player whose session has opened it, and says so; a receipt is booked when the store has signed it.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "base/text.h"
#include "platform/store.h"
#include "server/api/goods.h"
#include "server/features.h"
#include "server/hosts.h"
#include "server/own_pages.h"
#include "server/secrets.h"
#include "server/web/content.h"
#include "server/web/store_receipts.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr int kMaxNotificationLength = 2000;
constexpr std::size_t kMaxOrderIdBytes = 256;

// From the list that the player's bank shows.
Value findPack(const World& world, const Player& player, const std::string& service) {
    const Value promotion = world.config["_bank_paybonus"]["login" + std::to_string(player.logins)];
    for (const Value& pack : world.config[promotion.textOr("_bank_stackes")].items()) {
        if (pack["bank_srvid"].toText() == service) return pack;
    }
    throw Refusal(ErrorCode::kNotFound, "no such pack");
}

// An order is booked once, however often it arrives; "ts" is when.
void book(World& world, Player& player, const std::string& service, const Value& order) {
    const Value pack = findPack(world, player, service);
    if (order.has("ts")) return;
    order.set("uid", player.uid);
    order.set("service", service);
    order.set("ts", world.now());

    charge(player, -pack["out_value_game"].intOr(0), -pack["out_value_real"].intOr(0));
    const int pays = player.dats["pays"].intOr(0);
    for (const Value& extra :
         {pack["out_artk"], pays == 0 ? world.config["srv_first_payment_gift"] : Value()}) {
        if (extra.truthy()) grant(world, player, extra.toText());
    }
    player.dats.set("pays", pays + 1);
    player.balance_change_ts = std::max(world.now(), player.balance_change_ts + 1);
}

std::string escapeHtml(std::string text) {
    for (const auto& [from, to] :
         {std::pair{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"{", "&#123;"}}) {
        text = replaceAll(text, from, to);
    }
    return text;
}

// One of content/server/*.html, with its {marks} filled in.
Response fillPage(const World& world, std::string_view name, const Form& marks) {
    Response page = serveFile(world.options.content_folder / "server", name);
    for (const auto& [mark, text] : marks.fields())
        page.body = replaceAll(page.body, "{" + mark + "}", escapeHtml(text));
    return page;
}

// The order of a page, which it issues for the player whose session opens it, and which its button then
// books. A player has one open order for each pack, so that opening the page again issues no other.
std::string issueOrder(World& world, const Player& player, const std::string& service) {
    const Value open = world.documents.open("open_order", player.uid + "/" + service);
    const Value issued = world.documents.open("order", "page:" + open["order"].textOr());
    if (!issued.empty() && !issued.has("ts")) return open["order"].text();

    const std::string id = unguessableToken();
    open.set("order", id);
    const Value order = world.documents.open("order", "page:" + id);
    order.set("uid", player.uid);
    order.set("service", service);
    return id;
}

Response fillPaymentPage(const World& world, const Player& player, const std::string& service,
                         const std::string& order) {
    const Value pack = findPack(world, player, service);
    return fillPage(world, "payment.html",
                    {
                        {"nick", player.nick()},
                        {"user_id", player.uid},
                        {"service", service},
                        {"order", order},
                        {"crystals", pack["out_value_real"].textOr("0")},
                        {"coins", pack["out_value_game"].textOr("0")},
                    });
}

// The page of an order that the host API has issued, for the player and pack that the order was issued
// for. The order is all that the address carries: it books that one pack, once, and can do nothing else.
Response showIssuedOrder(World& world, const Form& form) {
    const std::string id = form.get("order");
    require(id.size() <= kMaxOrderIdBytes, ErrorCode::kMalformed, "bad order");
    Response page;
    world.transact([&] {
        const Value order = world.documents.open("order", "page:" + id);
        require(order.has("uid") && !order.has("ts"), ErrorCode::kNotFound, "no such order");
        require(order["uid"].text() == form.get("user_id") && order["service"].text() == form.get("service"),
                ErrorCode::kForbidden, "another's payment");
        page = fillPaymentPage(world, world.players.get(order["uid"].text()), order["service"].text(), id);
    });
    return page;
}

Response showPaymentPage(World& world, const Form& form) {
    if (form.has("order")) return showIssuedOrder(world, form);
    const Identity identity = identify(form);
    require(form.get("user_id") == identity.uid, ErrorCode::kForbidden, "another's payment");
    Response page;
    world.transact([&] {
        const Player& player = world.players.get(identity.uid);
        const std::string service = form.get("service");
        page = fillPaymentPage(world, player, service, issueOrder(world, player, service));
    });
    return page;
}

// Only an order that a page has issued is booked, for the player and the pack that it was issued for.
Response payOnPage(World& world, const Form& form) {
    const std::string id = form.get("order");
    require(!id.empty() && id.size() <= kMaxOrderIdBytes, ErrorCode::kMalformed, "bad order");
    Response page;
    world.transact([&] {
        const Value order = world.documents.open("order", "page:" + id);
        require(order.has("uid"), ErrorCode::kNotFound, "no such order");
        Player& player = world.players.get(order["uid"].text());
        book(world, player, order["service"].text(), order);
        page = fillPage(world, "paid.html", {{"nick", player.nick()}});
    });
    return page;
}

Response servePaymentPage(World& world, const Request& request) {
    return request.is_post ? payOnPage(world, request.form()) : showPaymentPage(world, request.form());
}

Response takeReceipt(World& world, const Request& request) {
    const Form form = request.form();
    const Identity identity = identify(form);
    const std::string order = form.get("orderId");
    require(form.get("user_id") == identity.uid, ErrorCode::kForbidden, "another's receipt");
    require(!order.empty() && order.size() <= kMaxOrderIdBytes, ErrorCode::kMalformed, "bad order");
    require(form.get("purchaseState") == "0", ErrorCode::kForbidden, "the purchase is not complete");
    const StoreReceipt receipt{.order_id = order,
                               .product_id = form.get("productId"),
                               .purchase_time = std::strtoll(form.get("purchaseTime").c_str(), nullptr, 10),
                               .purchase_token = form.get("purchaseToken")};
    require(isSignedByStore(receipt.signedText(), form.get("signature")), ErrorCode::kBadSignature,
            "the store has not signed the receipt");
    world.transact([&] {
        book(world, world.players.get(identity.uid), form.get("bank_id"),
             world.documents.open("order", "store:" + order));
    });
    return Response::json(Value::record({{"booked", 1}}));
}

Response serveHostApi(World& world, const Request& request) {
    const Form form = request.form();
    const Identity identity = identify(form);
    const Value answer = Value::record();
    world.transact([&] {
        if (form.get("method") == "info") {
            const Player* player = world.players.find(identity.uid);
            answer.set("balance_change_ts", player ? player->balance_change_ts : 0);
            return;
        }
        // The desktop's payment page is opened in the system's browser, whose history keeps its address:
        // the address carries this order in place of the session.
        if (form.get("method") == "payment_order") {
            const Player& player = world.players.get(identity.uid);
            const std::string service = form.get("service");
            findPack(world, player, service);
            answer.set("order", issueOrder(world, player, service));
            return;
        }
        require(form.get("method") == "host_notf", ErrorCode::kUnknownCommand, "unknown method");
        world.documents.appendToJournal(
            "host_notf", Value::record({
                             {"uid", identity.uid},
                             {"uid_to", substr16(form.get("uid_to"), 0, kMaxNotificationLength)},
                             {"text", substr16(form.get("text"), 0, kMaxNotificationLength)},
                         }));
    });
    return Response::json(answer);
}

}  // namespace

void installPayments(World& world) {
    world.routes["/host/"] = onlyFromOwnPages(serveHostApi);
    world.routes["/billing/"] = onlyFromOwnPages(takeReceipt);
    world.routes["/inline_payment.html"] = onlyFromOwnPages(servePaymentPage);
}

}  // namespace apsis::server
