#include "server/api/login.h"

#include "core/md5.h"
#include "server/api/goods.h"
#include "server/api/nicks.h"
#include "server/secrets.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr int kMaxNameLength = 64;
constexpr int kMaxUrlLength = 1000;

// The values of "isnewday_login".
enum Day { kSameDay, kNewDay, kNewDayWithBonus };

Day countLogin(Player& player, int today) {
    ++player.logins;
    if (today <= player.last_login_day) {
        ++player.logins_today;
        return kSameDay;
    }
    player.days_in_row = today == player.last_login_day + 1 ? player.days_in_row + 1 : 1;
    player.last_login_day = today;
    player.logins_today = 1;
    return ++player.days_played > 1 ? kNewDayWithBonus : kNewDay;
}

// The bonus is only named here: the client taps it when the player takes it.
void offerDailyBonus(const World& world, const Player& player, const Value& answer) {
    const Value series = world.config["everyday_bonus"];
    if (series.empty()) return answer.set("isnewday_login", static_cast<int>(kNewDay));
    const int returns = std::min(player.days_in_row, player.days_played - 1);
    const int place = std::min(returns, static_cast<int>(series.size())) - 1;
    answer.set("bonus_num", place);
    answer.set("bonus_idd", series[place]);
}

}  // namespace

Player& registerPlayer(World& world, const Identity& identity) {
    Player& player = world.players.add(identity.uid);
    player.host_id = identity.host_id;
    player.regstamp = world.now();

    const Value groups = world.config["srv_abtests"];
    if (!groups.empty()) player.abtest = world.random.pick(groups.items()).textOr();
    const Value start = world.config["srv_start"];
    player.money_game = start["mgame"].intOr(0);
    player.money_real = start["mreal"].intOr(0);
    for (const Value& reference : start["items"].items()) grant(world, player, reference.toText());
    return player;
}

Value logIn(World& world, const Identity& identity, const CommandData& command, std::string_view peer) {
    Player* known = world.players.find(identity.uid);
    Player& player = known ? *known : registerPlayer(world, identity);
    require(!player.simulated, ErrorCode::kForbidden, "a simulated player has this name");

    // The sockets of the session that this one ends, on whichever host's channel they were opened.
    world.channels.closeOwners(world.channelOf(player));
    player.host_id = identity.host_id;
    world.channels.closeOwners(world.channelOf(player));
    // The host's names are not the player's choice, so they lose their markup instead of being refused. The
    // first stands in for a nick until the player has one, but never for another player's.
    player.first_name = withoutMarkup(command.text("first_name", kMaxNameLength));
    player.last_name = withoutMarkup(command.text("last_name", kMaxNameLength));
    if (player.nick() == player.first_name && isNickTaken(world, player, player.first_name))
        player.first_name.clear();
    player.url_ppic = command.text("url_ppic", kMaxUrlLength);
    player.url_prof = command.text("url_prof", kMaxUrlLength);
    player.peer = peer;
    const std::string session = unguessableToken();
    player.session_digest = zunMd5::hex_md5(session);

    const Day day = countLogin(player, world.today());
    const Value answer = Value::record({
        {"session", session},
        {kChannelKeyField, world.channel_keys.issue(player.host_id, player.uid)},
        {"isnew", known ? 0 : 1},
        {"abtest", player.abtest},
        {"ttl", world.today()},
        {"ttl_incs", player.days_played},
        {"logins", player.logins},
        {"logins_dd", player.logins_today},
        {"isnewday_login", static_cast<int>(day)},
    });
    if (day == kNewDayWithBonus) offerDailyBonus(world, player, answer);
    return answer;
}

// A session from before the server kept the numbers of its batches, or whose numbers are lost, could run a
// batch again: it ends, and the client logs in anew.
Player& playerInSession(World& world, const Identity& identity, std::string_view session) {
    Player* player = world.players.find(identity.uid);
    const std::string digest = zunMd5::hex_md5(session);
    require(player && player->session_digest == digest, ErrorCode::kOldSession, "the session has ended");
    require(world.players.batchesOf(identity.uid).session_digest == digest, ErrorCode::kOldSession,
            "the session has no record of its batches");
    return *player;
}

}  // namespace apsis::server
