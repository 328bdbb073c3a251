/*
 * Picks a track from the mode's playlist by the clock, and asks the host to play it unless that
 * track is already the active one.
 */
#include "game/rooms/room_music.h"

#include "audio/host_specials.h"
#include "core/array_util.h"
#include "core/string_util.h"
#include "core/time_util.h"
#include "data/game_db.h"

namespace apsis {
namespace {

// Screens of one kind agree on the track for this long, so walking between them does not restart it.
constexpr int kSlotSeconds = 300;
constexpr double kBeatLeadSeconds = 0.05;

const char* playlistOf(int mode) {
    switch (mode) {
        case RoomMusic::kCombatMusic: return "url_cmbbg_mp3";
        case RoomMusic::kBuildingMusic: return "url_secnbg2_mp3";
        case RoomMusic::kAwardsMusic: return "url_awrdbg_mp3";
        default: return "url_mainbg2_mp3";
    }
}

}  // namespace

void RoomMusic::toggleMusic(int mode) {
    // Whole division puts seconds 600 to 899 in slot 2, so the track can change at a slot's edge,
    // however recently the screen opened.
    const int slot = static_cast<int>(zunTimeUtil::getTimestampSec() / kSlotSeconds);
    const Value playlist = GameDBv3::getUserGameParamA(nullptr, playlistOf(mode));
    const std::string track = zunArrayUtil::randomArrayItem(playlist, slot).textOr();
    // Stored ahead of the early return, so it is also set when nothing new starts, and is empty
    // when no track was found.
    last_bg_mp3 = track;
    if (track.empty() || track == zunHostSpecials::getActiveMusic().url) return;

    // For "a.mp3" the beat data is "a.json"; building mode passes no beat file.
    zunHostSpecials::soundToggle(
        zunHostSpecials::HSOPT_STATE_UNKNOWN,
        {.beat_prediction_sec = kBeatLeadSeconds,
         .beat_url = mode == kBuildingMusic ? std::string() : zunStringUtil::replace(track, ".mp3", ".json"),
         .url = track});
}

void RoomMusic::resetMusic() {
    last_bg_mp3.clear();
}

}  // namespace apsis
