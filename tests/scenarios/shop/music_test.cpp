// The rooms' music.
#include "audio/host_specials.h"
#include "base/json.h"
#include "core/time_util.h"
#include "game/rooms/buildst_room.h"
#include "scenarios/shop/shop_steps.h"

namespace apsis {
namespace {

using testing::EndsWith;
using Music = Shopping;

// Checks which tune is active as time and room change: the lobby picks from a configured list by
// five-minute slots, the workshop has one tune of its own.
TEST_F(Music, FollowsTheRoomAndMovesOnEveryFiveMinutes) {
    const std::string names[] = {"city", "battle", "awards"};
    arrive({}, [](server::GameConfig& config) {
        config.set("url_mainbg2_mp3",
                   parseJson(R"(["/music/city.mp3", "/music/battle.mp3", "/music/awards.mp3"])"));
        // With no tune for the awards, asking for them below leaves the workshop's playing.
        config.set("url_awrdbg_mp3", Value::list());
    });
    for (int slot = 0; slot < 4; ++slot) {
        // A timestamp of 1500 s lies in slot 5, and 5 % 3 = 2 gives "awards". Four rounds pass
        // through the three names and back to the first.
        const std::string& name = names[zunTimeUtil::getTimestampSec() / 300 % 3];
        EXPECT_THAT(zunHostSpecials::getActiveMusic().url, EndsWith(name + ".mp3"));
        EXPECT_THAT(zunHostSpecials::getActiveMusic().beat_url, EndsWith(name + ".json"));
        game->clock().advance(300'000);
        BuildstRoom::toggleMusic(BuildstRoom::kLobbyMusic);
    }

    BuildstRoom::toggleMusic(BuildstRoom::kBuildingMusic);
    BuildstRoom::toggleMusic(BuildstRoom::kAwardsMusic);
    EXPECT_THAT(zunHostSpecials::getActiveMusic().url, EndsWith("workshop.mp3"));
    EXPECT_EQ(zunHostSpecials::getActiveMusic().beat_url, "");
}

}  // namespace
}  // namespace apsis
