/*
 * Brings a player to an ordered state, registering one first if the uid is unknown. Items are
 * granted before the experience and the money are set, so an amount given in the setup is what the
 * player ends with, whatever the grants have brought.
 */
#include "server/player_setup.h"

#include "core/time_util.h"
#include "server/api/goods.h"
#include "server/api/login.h"
#include "server/api/users.h"
#include "server/world.h"

namespace apsis::server {

Player& applySetup(World& world, const std::string& uid, const PlayerSetup& setup) {
    if (!world.players.find(uid)) {
        Player& fresh = registerPlayer(world, {uid, setup.host_id});
        fresh.first_name = uid;
        fresh.last_login_day = world.today();
        fresh.logins = fresh.logins_today = fresh.days_played = fresh.days_in_row = 1;
        // As if its host had handed it over: the first device that asks takes it, and its credential.
        world.handed_over.insert(uid);
    }
    Player& player = world.players.get(uid);

    if (setup.days_away) player.last_login_day = world.today() - *setup.days_away;
    if (setup.days_played) {
        player.days_played = *setup.days_played;
        // Registration moves along: 10 days played put it ten days before now.
        player.regstamp = world.now() - std::int64_t{zunTimeUtil::kSecondsPerDay} * *setup.days_played;
    }
    player.first_name = setup.name.value_or(player.first_name);
    player.logins = setup.logins.value_or(player.logins);
    applyChanges(player.props, setup.props);
    applyChanges(player.dats, setup.dats);

    // Clearing must come before the grants, or it would take them away too.
    if (setup.without_items) player.items.clear();
    for (const std::string& reference : setup.items) grant(world, player, reference);

    // The level gives only a starting point, which an explicit experience replaces on the next
    // line.
    if (setup.level) player.experience = world.config.experienceFor(*setup.level);
    player.experience = setup.experience.value_or(player.experience);
    player.money_game = setup.money_game.value_or(player.money_game);
    player.money_real = setup.money_real.value_or(player.money_real);
    return player;
}

}  // namespace apsis::server
