// The game's own constants: versions, item types, feature thresholds, screen-state ids and event ids.
// The framework's error codes, events and host actions are in `IConstants`.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace apsis::Constants {

// A downloaded configuration is accepted when its version token occurs in this text.
inline constexpr char CONFIG_VERSION[] = "limsublim";
inline constexpr int CLIENT_VERSION = 9;

// Item types (`TArtikul::artikul_type`).
inline constexpr int ARTKTYPE_CAPKAM = 1;    // capsule camouflage
inline constexpr int ARTKTYPE_CAPSL = 2;     // capsules
inline constexpr int ARTKTYPE_OMBELEMS = 3;  // crystal elements
inline constexpr int ARTKTYPE_CAPWEAP = 6;   // capsule weapons
inline constexpr int ARTKTYPE_MEHANS = 10;   // mechanics

// The types of item that a letter may carry; the mail form offers these and the server accepts no other.
// Types 4 and 7 have no name of their own.
inline constexpr std::array<int, 4> MAILABLE_ARTKTYPES = {ARTKTYPE_CAPSL, ARTKTYPE_OMBELEMS, 4, 7};

// The price profile that a successful shop hack unlocks. The common profiles are `GameServer`'s.
inline constexpr char ARTKPROF_HACKED[] = "buy_hacked";

// When features open up for a new player.
inline constexpr int FEAT_LGN_FINVIT = 2;        // logins before invitations and crystal specials
inline constexpr int FEAT_CMB_QUESTS = 3;        // battles before the city shows hints
inline constexpr int FEAT_CMB_HELPLAST = 10;     // battles after which those hints stop
inline constexpr int FEAT_CMB_INVIS1T = 4;       // battles before this one count as early
inline constexpr int FEAT_CMB_CORPFORA = 6;      // the first battle with a corporation tutorial page
inline constexpr int FEAT_TRNS_ASKSCOR = 5;      // turns a battle must last for the score dialog
inline constexpr int FEAT_LVL_LOWOMBCH = 2;      // the highest low level of the crystal-clearing game
inline constexpr int FEAT_MIN_CAPSULES4TUT = 2;  // capsules needed for the capsule tutorial
// The tutorial's talks: on the first visit to the station, and after the first crystal-clearing win.
inline constexpr std::array<const char*, 2> FEAT_TUTOR_TALK = {"c1_1", "c1_5"};
inline constexpr char FEAT_TUTOR_CAPOP[] = "tutor1";  // id of the capsule tutorial

// Defaults of game parameters.
inline constexpr int FRIEND_MINDFR_MATURE1 = 3;  // days in the game for maturity 1
inline constexpr int FRIEND_MINDFR_MATURE2 = 6;  // days in the game for maturity 2
// The crystals and the game money above which a player who never paid is penalized.
inline constexpr std::array<int, 2> FRIEND_PENALIZELIMS = {500, 10000};

inline constexpr int TIMEOUT_SEC_REREADFRIENDS = 600;
inline constexpr int TIMEOUT_SEC_REREADRATING = 600;
// A real-time connection older than this is renewed before a battle lookup.
inline constexpr int TIMEOUT_SEC_WEBSOCKETOK = 420;

// Host id, and the picture that the chat shows beside that host's players.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 4> HOSTID_ICOS = {{
    {"vk", "share_vk"},
    {"VKONTAKTE", "share_vk"},
    {"od", "share_od"},
    {"ODNOKL", "share_od"},
}};

// Screen states. Never build an id from a constant's name: the mail room's differs.
inline constexpr char UISTATE_GAMEROOT[] = "UISTATE_GAMEROOT";        // parent of the rooms
inline constexpr char UISTATE_MAINCITY[] = "UISTATE_MAINCITY";        // city
inline constexpr char UISTATE_MAINBTL[] = "UISTATE_MAINBTL";          // battle
inline constexpr char UISTATE_MAINMSTRS[] = "UISTATE_MAINMSTRS";      // workshop of collections
inline constexpr char UISTATE_MAINPOCHT[] = "UISTATE_MAINMPOCHT";     // mail room
inline constexpr char UISTATE_MAINSTATION[] = "UISTATE_MAINSTATION";  // station
inline constexpr char UISTATE_MAINBUILDST[] = "UISTATE_MAINBUILDST";  // building site
inline constexpr char UISTATE_MAINARTEL[] = "UISTATE_MAINARTEL";      // clan room
inline constexpr char UISTATE_MAINZMOD[] = "UISTATE_MAINZMOD";        // capsule fitting and mechanics
inline constexpr char UISTATE_BFEDITOR[] = "UISTATE_BFEDITOR";        // battlefield editor
inline constexpr char UISTATE_BO1BTL[] = "UISTATE_BO1BTL";            // crystal-clearing battle
inline constexpr char UISTATE_VNTROF[] = "UISTATE_VNTROF";            // trophy gallery

// Overlay roots.
inline constexpr char UISTATE_USERINFO[] = "UISTATE_USERINFO";            // player panel
inline constexpr char UISTATE_USERTASKS_SUB[] = "UISTATE_USERTASKS_SUB";  // shutters
inline constexpr char UISTATE_USERTASKS[] = "UISTATE_USERTASKS";          // modal dialogs and menus
inline constexpr char UISTATE_BANK[] = "UISTATE_BANK";                    // bank

// Share events: queued with the sharing feature, never broadcast.
inline constexpr char EVNT_CAPCAMUF[] = "GE_CAPCAMUF";      // a camouflage was fitted
inline constexpr char EVNT_COLLECTDON[] = "GE_COLLECTDON";  // a collection was completed
inline constexpr char EVNT_NEWVIRUS[] = "GE_NEWVIRUS";      // a virus was planted on a friend's building

// Host actions.
inline constexpr char EVENTID_CHATMSG[] = "CHATMSG";                // {text, flags} or {ping}
inline constexpr char EVENTID_HOSTONLINEPP[] = "HOSTONLINEPP";      // ask for the friends online: {onOk}
inline constexpr char EVENTID_RT_BATTLMSG[] = "RT_BATTLMSG";        // send a battle event
inline constexpr char EVENTID_RT_BATTLLOAD[] = "RT_BATTLLOAD";      // load a battle or turn: {battle_id}
inline constexpr char EVENTID_RT_BATTLRCN_NN[] = "RT_BATTLRCN_NN";  // reconnect the real-time socket
inline constexpr char EVENTID_RT_BATTLRCN_CH[] = "RT_BATTLRCN_CH";  // check the real-time socket

// Broadcasts, with their data.
inline constexpr char EVENTID_UCORPCHANGE[] = "UCORPCHANGE";          // the player's corporation changed
inline constexpr char EVENTID_VITRIN[] = "UVITRIN";                   // a mail exchange finished
inline constexpr char EVENTID_CHATUPD[] = "CHATUPD";                  // the chat list changed
inline constexpr char EVENTID_RTU_CHANGE[] = "RTUCHANGE";             // the changed presence record
inline constexpr char EVENTID_ARTKBUY[] = "ARTKBUY";                  // {action_profile, artf, artk}
inline constexpr char EVENTID_RT_BATTLDUELR[] = "RT_BATTLDUELR";      // a duel invitation: {id1, id2}
inline constexpr char EVENTID_RT_CHATJOIN[] = "RT_CHATJOIN";          // the chat was joined
inline constexpr char EVENTID_RT_GAMESPYED[] = "RT_GAMESPYED";        // a spy's find: {panel, sector}
inline constexpr char EVENTID_RT_GAMEJOIN[] = "RT_GAMEJOIN";          // a battle was joined
inline constexpr char EVENTID_RT_GAMEINIT[] = "RT_GAMEINIT";          // the joined battle can open
inline constexpr char EVENTID_RT_GAMEUPD[] = "RT_GAMEUPD";            // the message with a turn's changes
inline constexpr char EVENTID_RT_GAMEEND[] = "RT_GAMEEND";            // the booked `rt_data`
inline constexpr char EVENTID_RT_GAMEERR[] = "RT_GAMEERR";            // the error of a lookup or battle
inline constexpr char EVENTID_RT_GAMELOCCO[] = "RT_GAMELOCCO";        // the player won the battle
inline constexpr char EVENTID_RT_GAMELSTA[] = "RT_GAMEGAMELSTA";      // the corporations' standings moved
inline constexpr char EVENTID_RT_CITYAFTERBOY[] = "RT_CITYAFTERBOY";  // back in the city: the queue

}  // namespace apsis::Constants
