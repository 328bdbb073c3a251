/*
 * Routes the client's HTTP requests and sockets to the local service through one shared State, and
 * sends each answer and push through its pass method. There a message goes on untouched or, at the
 * set rate, is retyped, delayed, cut or dropped. Delayed messages wait in a map that is emptied as
 * the scene's frames go by. Requests themselves reach the service unspoiled, so the server may
 * have done what the client never hears of.
 */
#include "soak/hostile_link.h"

#include <cstring>

#include "base/random.h"
#include "scene/scene.h"

namespace apsis {
namespace {

constexpr double kLongestDelayMs = 8000;
// Where the roll of a spoiled message falls: below the first mark a field is changed, below the next it is
// delayed, below the last it is cut short, and above all of them it is dropped.
constexpr double kRetypedUpTo = 0.75;
// The marks are cumulative, so the gaps between them are the shares: 0.75 changed, 0.15 delayed,
// 0.05 cut and 0.05 dropped. A roll of 0.8 delays.
constexpr double kDelayedUpTo = 0.9;
constexpr double kCutUpTo = 0.95;
// Sockets break a twentieth as often as messages are spoiled.
constexpr double kSocketBreakRarity = 20;
// The walk down into a message mostly goes on; where it stops, a record's field is sometimes erased rather
// than retyped.
constexpr double kDeeperChance = 0.85;
constexpr double kErasureChance = 0.3;

// Parsed once and shared by all calls, which is why a picked value is deep-copied before it goes
// into a message.
const Value::List& strangers() {
    static const Value::List values =
        parseJson(
            R"([null, true, 0, -1, 0.5, 1e18, -1e300, "", "текст", "-7", [], [null], [[]], {}, {"0": {}}])")
            .items();
    return values;
}

// Declared ahead because the two functions call each other.
std::string withSpoiledField(const std::string& json, Random& random);

// Walks down at random, also into JSON that travels as text.
void spoilField(const Value& holder, Random& random) {
    // Without this the index would be drawn between 0 and -1.
    if (holder.empty()) return;
    const int index = random.integer(0, static_cast<int>(holder.size()) - 1);
    const std::string key = holder.isList() ? "" : holder.keys()[index];
    const Value field = holder.isList() ? holder[index] : holder[key];
    const auto replace = [&](const Value& value) {
        holder.isList() ? holder.set(index, value) : holder.set(key, value);
    };

    const bool goes_deeper = random.chance(kDeeperChance);
    // The nested value shares its data with the message, so changes below need no writing back.
    // Text does: the next line parses it, spoils it and stores the new text.
    if (goes_deeper && !field.empty()) return spoilField(field, random);
    if (goes_deeper && field.text().starts_with('{')) return replace(withSpoiledField(field.text(), random));
    // Only records lose a field; a list's element is always retyped.
    if (holder.isRecord() && random.chance(kErasureChance)) {
        holder.erase(key);
    } else {
        replace(random.pick(strangers()).deepCopy());
    }
}

std::string withSpoiledField(const std::string& json, Random& random) {
    const Value message = tryParseJson(json).value_or(Value());
    if (message.empty()) return json;
    // Each walk starts again from the root, so several can hit the same branch, and once the
    // message is empty the rest do nothing.
    for (int fields = random.integer(1, 4); fields > 0; --fields) spoilField(message, random);
    return toJson(message);
}

}  // namespace

// Routes, pending answers and sockets hold shared pointers to this, so it can outlive the
// HostileLink.
struct HostileLink::State : std::enable_shared_from_this<State> {
    using Deliver = std::function<void(std::string)>;

    struct Socket : server::Subscriber {
        void push(const server::Pushed& text) override { on_push(*text); }
        Deliver on_push;
    };

    State(server::Service& behind, std::uint64_t seed) : service(behind), random(seed) {}

    void pass(const std::string& message, const Deliver& deliver) {
        if (!random.chance(rate)) return deliver(message);
        ++spoiled;
        const double roll = random.unit();
        if (roll < kRetypedUpTo) {
            deliver(withSpoiledField(message, random));
        } else if (roll < kDelayedUpTo) {
            // The message is kept whole and filed under its due tick. Later ones may overtake it.
            delayed.emplace(currentClock().tickMs() + random.between(0, kLongestDelayMs),
                            std::bind_front(deliver, message));
        } else if (roll < kCutUpTo) {
            // Counts bytes, so the cut may fall inside a multibyte character. A roll above the
            // last mark reaches no branch, and deliver is never called.
            deliver(message.substr(0, random.integer(0, static_cast<int>(message.size()))));
        }
    }

    void deliverDue() {
        // The earliest is first, so the loop can stop at one not yet due. Extracting it before the
        // call keeps the map sound if the delivery adds to it.
        while (!delayed.empty() && delayed.begin()->first <= static_cast<double>(currentClock().tickMs()))
            delayed.extract(delayed.begin()).mapped()();
    }

    void serve(const HttpRequest& sent, const HeadlessHttp::Reply& reply) {
        const auto answer = [self = shared_from_this(), reply](const server::Response& response) {
            self->pass(std::string(response.bytes()),
                       [reply, status = static_cast<int>(response.status)](std::string body) {
                           // The status stays as the service gave it, even when the body is
                           // spoiled.
                           reply(HttpResponse::answer(status, std::move(body)));
                       });
        };
        service.handle(LocalServer::requestFor(sent), answer);
    }

    bool accept(const std::shared_ptr<SocketPeer>& peer) {
        const auto socket = std::make_shared<Socket>();
        socket->on_push = [self = shared_from_this(), peer](const std::string& text) {
            self->pass(text, std::bind_front(&SocketPeer::sendText, peer));
            // Rolled for each push, whatever became of its text: a rate of 0.2 breaks the socket
            // with a chance of 0.01.
            if (self->random.chance(self->rate / kSocketBreakRarity)) peer->fail("cut");
        };
        return service.subscribe(LocalServer::requestFor(peer->address().url), socket);
    }

    server::Service& service;
    Random random;
    double rate = 0;
    int spoiled = 0;
    std::multimap<double, std::function<void()>> delayed;
};

HostileLink::HostileLink(GameDriver& game, std::uint64_t seed)
    : state_(std::make_shared<State>(game.server().service(), seed)) {
    for (const char* path : {"/api/", "/rt/"})
        game.platform().http().routeDeferred(settings().address(path),
                                             std::bind_front(&State::serve, state_));
    // Replaces only the first four letters, so "http:" becomes "ws:" and "https:" becomes "wss:".
    const std::string socket_address = settings().address("/rt/").replace(0, std::strlen("http"), "ws");
    game.platform().sockets().route(socket_address, std::bind_front(&State::accept, state_));
    game.application();
    frame_listener_ = scene().frame.connect([state = state_](double) { state->deliverDue(); });
}

HostileLink::~HostileLink() {
    // Ends the deliveries of delayed messages; those still waiting are not sent.
    scene().frame.disconnect(frame_listener_);
}

void HostileLink::setRate(double rate) {
    // Applies from the next message on. Those already delayed still arrive when due.
    state_->rate = rate;
}

int HostileLink::spoiledCount() const {
    // Counts messages chosen for spoiling, including text that could not be parsed and went on
    // unchanged, but not broken sockets.
    return state_->spoiled;
}

}  // namespace apsis
