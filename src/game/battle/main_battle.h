// The battle screen. It builds the field from the battle's definition, counts the turn down, sends the
// player's move and replays what the server made of it. The server decides everything; this only shows it.
//
// The class is the meeting point of its collaborators (screen/) and of the participants, which call the
// operations below. Its static bases work without a screen.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/sprite.h"
#include "display/state_man.h"
#include "game/battle/battle_fauna.h"
#include "game/battle/block_pictures.h"
#include "game/battle/current_battle.h"
#include "game/battle/field_coordinates.h"
#include "game/battle/field_layers.h"
#include "game/battle/shutters.h"

namespace apsis {

class FieldBlocks;
class FieldScroll;
class FieldTouches;
class TurnPanel;
class TurnReplay;

class MainBattle : public UISprite,
                   public FieldLayers,
                   public CurrentBattle,
                   public FieldCoordinates,
                   public BlockPictures,
                   public Shutters {
public:
    // What lies at a point of the field. From kFieldItem on it is a participant.
    enum Obstacle { kFree = 0, kGround = 1, kFieldItem = 3, kPlayer = 4 };
    struct PlayerHit {
        Obstacle kind = kFree;
        BattleItemPlayer* player = nullptr;
        explicit operator bool() const { return player != nullptr; }
    };
    using BlockList = std::vector<BlockShape*>;

    enum TurnPhase { kAiming = 0, kMoveSent = 1, kReplaying = 2 };
    enum class Move { kAutomatic = 1, kManual = 2, kSurrender = 3 };

    // The weakest shot of a weapon that names no least force of its own.
    static constexpr double player_force_min = 0.4;
    // The screen gives up after this many seconds without news of the battle.
    static constexpr int player_disconnect_ttl = 90;

    // ---- Services that need no screen

    static bool stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params);
    // Null outside a battle.
    static Ref<MainBattle> onStage();
    // Alerts, hints, info panels, tutorial pages and the chat.
    static void closeAllHints();
    // The same nick for the same id, on every client.
    static std::string getBotWarNick(std::string_view user_id);
    // Starts the track for the battle after `cnm` earlier ones.
    static void initMusic(int cnm);
    static void showWinPhrase(std::string_view winphr_id, int artk_id);
    // The records of the other real players, which get `ref_id`, `host` and `title`.
    static std::vector<Value> getBattlePlayersScorList(const Value& players_defn_list);

    // The state controller then puts it on the stage and builds it.
    explicit MainBattle(const TransitionParams& params);
    ~MainBattle() override;
    void finalize(bool includeAllChilds) override;
    void dispose() override;

    // Whether the graphics level allows decor, pictures of players, the message panel and the like.
    static bool isDetailed();

    // ---- Participants

    // Each once, in the order of their creation; those who have left the battle too.
    const std::vector<Ref<BattleItemPlayer>>& participants() const { return participants_; }
    // Null for an unknown id.
    BattleItemPlayer* findParticipant(std::string_view id) const;

    // ---- The field. Points are in the pixels of its layers, and the tests allocate nothing.

    PlayerHit isPointInPlayer(double px, double py, const BattleItemPlayer* withplrsExcept) const;
    // Participants count only when one to leave out is given. `zemlaBlocks` replaces the search for blocks.
    Obstacle isPointInBgShape(double px, double py, const BattleItemPlayer* checkPlayersExcept = nullptr,
                              const BlockList* zemlaBlocks = nullptr) const;
    // Refills the list with the blocks that may reach into the area. It is good until the next replay starts.
    void findBlocks(const Rect& area, BlockList& found) const;
    // Null when the block is not on the field. The picture has a `BlockPictureInfo`.
    Ref<UISprite> blockPicture(std::string_view block_id) const;
    // The block stays, and stays solid, until the next replay starts.
    void markBlockBroken(const std::string& block_id);
    void shake_field();

    // ---- The turn

    bool isEarlierLevel() const;
    bool iCanFire() const { return waiting4server <= kMoveSent; }
    // The own participant has fired, at the player's wish or at the end of the countdown.
    void iAmReady(bool isManual);
    // `onOk` gets true once the server has answered, and false when the move did not reach it.
    void server_sendCurrentState(Move andWaitReply, bool forced, std::function<void(bool)> onOk = {});
    // Opens or closes "HINT.BTL.WAIT4SERVER" at the timer.
    void toggleWaitHint();
    // "battle/cmb007", with which this battle's statistics hits begin.
    std::string statPage() const;

    // ---- Ways out. A `preliminary` call asks the player first.

    void server_disconnect();
    void server_skipBattle(bool preliminary);
    void server_surrenderBattle(bool preliminary);
    void server_exitCurrentBattle(int newstate);

    // ---- Stars and messages

    // Releases a star at the sprite, flying against `blt_dir`. `radius_add` is the squared radius within
    // which it is collected, or below 1 for the usual one. `ignore_id` has to wait five seconds for it.
    void addKillStar(const std::string& bonus_idd, const Ref<UISprite>& or_to_pos, Point blt_dir,
                     const std::string& ignore_id = {}, double radius_add = 0);
    void addKillMarks(const std::string& player_killer_id, const std::string& player_killed_id);
    // A chat text from the player with that `ref_nick`, as it came from the network.
    void showUserChatMsg(const std::string& plr_id, const std::string& text);
    // These two take trusted texts: the second reads markup.
    void addPlayerSmileyMsg(const std::string& msg, BattleItemPlayer* fromPlayer);
    void addPlayerInfoPanelMsg(const std::string& msg, const BattleItemPlayer* fromPlayer);
    // Remembers where a leg struck the ground; debris falls from such points now and then.
    void addRandomFloaps(int x, int y);
    void hideUILabels();

    // ---- The collaborators, for each other

    FieldBlocks& blocks() const { return *blocks_; }
    FieldScroll& scroll() const { return *scroll_; }
    FieldTouches& touches() const { return *touches_; }
    TurnReplay& replay() const { return *replay_; }
    TurnPanel& turnPanel() const { return *turn_panel_; }
    // The replay's beginning and end; the build ends a turn too, which starts the first one.
    void onTurnSimStart();
    void onTurnEnd();
    void animatedWin();

    TUser* currentUser = nullptr;
    // By every id that the server has given them.
    std::map<std::string, Ref<BattleItemPlayer>, std::less<>> current_players;
    // Null for a viewer.
    Ref<BattleItemPlayer> current_player_me;
    // Counts its entries under "pl_ii" of its anydata. Each is tagged "viewicon_" and the participant's id,
    // and has its health bar under "hbar".
    Ref<UISprite> players_info_panel;
    FaunaAi fauna_ai;

    TurnPhase waiting4server = kAiming;
    bool battle_finished = false;
    // While the player drags the field, nothing aims or fires.
    bool isFieldInDrag = false;
    // The player's count of battles with this one, and the number of the turn.
    int combat_num = 0;
    int combat_sturn = 0;
    // Seconds left for aiming.
    int turntime_sec = 0;
    // When this turn's replay began, on the tick clock.
    std::int64_t simstart_ms = 0;

private:
    void build();
    // The turn's dial and, at the higher graphics levels, the panel of messages.
    void buildPanels();
    void buildParticipants();
    void addPlayer(const Value& record, const std::string& health_bar);
    void enlist(const std::string& id, const Ref<BattleItemPlayer>& participant);
    void preloadFaces();
    void onFacesLoaded();
    void buildButtons();

    // The clocks of the turn and of the replay, and the listeners to the battle's news.
    void startTimers();
    bool onTimer();
    bool onTimerCountdown();
    void showRandomDebris();
    void leaveAfterConfirmation(void (MainBattle::*leave)(bool));

    std::vector<Ref<BattleItemPlayer>> participants_;
    const std::unique_ptr<FieldBlocks> blocks_;
    const std::unique_ptr<FieldScroll> scroll_;
    const std::unique_ptr<FieldTouches> touches_;
    const std::unique_ptr<TurnReplay> replay_;
    Ref<TurnPanel> turn_panel_;
    Ref<UISprite> players_msgs_panel_;  // Null at the low graphics levels.
    Ref<UISprite> saybt_;
    Ref<UISprite> close_bt_mini_;
    std::vector<Point> randomFlopasPs_;
};

}  // namespace apsis
