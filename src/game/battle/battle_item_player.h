// A participant of a battle: the own capsule, another player's or a bot's, or an item that lies on the field.
// It decides nothing but its own aim, and otherwise shows what the server has decided.
//
// This class is what the battle screen talks to. The work is done by the collaborators in participant/, and
// the bases add the builders with which any screen draws capsules and faces.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/sprite.h"
#include "game/battle/capsule_builders.h"
#include "game/battle/face_builders.h"

namespace apsis {

class AimControl;
class Bullets;
class CapsuleLook;
class MainBattle;
class PathPreview;
class PilotFace;
class WeaponChoice;

// How often each event befell a participant in the turn that was replayed last.
using TurnEvents = std::map<std::string, int, std::less<>>;

// Added to each of a face's steps, and multiplied by `decay` after each.
struct FacePush {
    double dx = 0;
    double dy = 0;
    double decay = 0;
};

// A mood for the pilot's face or, without one, a step of its flight.
struct FaceRequest {
    std::optional<std::string> mood;
    std::optional<double> mood_reset;  // Milliseconds until the base face returns.
    std::optional<FacePush> temp_force_push;
    bool unimportant = false;  // Never replaces a mood that is showing.
};

struct Bullet {
    std::string xbid;
    std::string weapon;  // A key of `ConstantsZQ::ABILS`.
    Ref<UISprite> spr;
    bool rotmod = false;                    // It spins as it flies.
    std::optional<Point> previous;          // Where the last event put it.
    std::optional<std::int64_t> last_cont;  // When it last struck sparks, while it still touches something.
};

class BattleItemPlayer final : public UISprite, public CapsuleBuilders, public FaceBuilders {
public:
    // The values of `isme`.
    static constexpr int kFieldItem = -1;
    static constexpr int kOther = 0;
    static constexpr int kOwn = 1;

    // How far below the horizon the aim may go. The server has the same, slightly short, pi.
    static constexpr double PHYS_ROT_ZAZ = 3.1415 / 4;
    // How far a capsule's body tilts.
    static constexpr double VIS_ROT_ZAZ = 3.1415 / 7;
    // Seconds.
    static constexpr int VIS_FINISH_ANIM_TS = 2;
    // Pixels within which a touch is a tap.
    static constexpr int NOSCROLL_STEP = 20;

    // The only weapon of the tutorial battle; empty in any other.
    static inline std::string tut_fixedweapon;

    // A participant keeps its screen in memory, so the screen must drop its participants when disposed.
    explicit BattleItemPlayer(MainBattle& screen);
    ~BattleItemPlayer() override;

    // ---- Building. Set `isme` and `healphbar_img`, and add the participant to its layer, first.

    void createPlayerFromD(const Value& record);
    void createFldItemFromD(const Value& record);
    // The particles of an actor that is a wind, a black hole or a white hole; nothing for any other.
    static void createEffectFromFldItem(const Value& record, const Ref<UISprite>& layer);
    // Builds the pilot's face or, given an atlas, only lists its pictures.
    void createActivePets(FaceAtlas* atlas = nullptr);
    // Builds the own capsule's weapon panel, and gives its slots and their icons.
    std::vector<Ref<UISprite>> updateControlPanel();

    // ---- Turns

    // A turn's replay starts; a negative turn is the arrival on the field.
    void updateTurnSimStart(int turn);
    void updatePlayerFromChangeset(const Value& item, double anim_ms, int turn);
    // Reads the bullet's age from the item's "simreal_ms". A null item removes all bullets.
    void updateBulletFromChangeset(const Value& item, double anim_ms, int turn);
    // Books the bonus item that this participant has gathered, if it is the own one.
    void gatherItem(const Value& item);
    void updateTurnSimEnd(int turn, double anim_ms);
    void updateTurnBeginUser();
    // Leaves the battle, with one of the finished states of `RtCore::TEV_USER_STATE`.
    void updateOnFinish(int state);

    // ---- The player's input

    // A touch of the field, at a point of the stage. True when it is used up.
    bool onUserInteractionT(Point globalp, TouchPhase phase);
    // Hands the aim to the screen. False when the shot is refused.
    bool doManualFire(bool ismanual = true);
    int firesInTurn() const;
    // The aiming cursor's three pictures, "dot_drag1" to "dot_drag3"; all null while there is no cursor.
    std::array<Ref<UISprite>, 3> dragMarks() const;
    void showHint();
    void showUILabel();
    void hideUILabel();

    // ---- Looks

    // Stands and aims as the record says. With `anim_ms` above 0 it glides there.
    void updateView(double anim_ms);
    // Puts a glint on the side that faces each light near by.
    void updateBulletsBlicks(const std::vector<Ref<UISprite>>& lights);
    void updateActivePets(const FaceRequest& request = {});
    const std::vector<Bullet>& activeBullets() const;

    // ---- What it is

    // The server's record with every change merged in; null once the participant has left the battle.
    const Value& getPhysObj() const { return player_defn; }
    bool inPlay() const { return !player_defn.isNil(); }
    bool isOwn() const { return isme == kOwn; }
    bool isFieldItem() const { return isme == kFieldItem; }
    std::string id() const { return player_defn["id"].textOr(); }
    Value abilities() const { return player_defn["abils_obj"]; }

    // ---- For the collaborators, and for tests

    MainBattle& field() const { return *field_; }
    CapsuleLook& look() const;
    AimControl& aim() const;
    PathPreview& preview() const;
    WeaponChoice& weapons() const;
    Bullets& bullets() const;
    PilotFace& face() const;

    void dispose() override;

    int isme = kOther;
    Value player_defn = nullptr;
    std::string healphbar_img;
    std::string player_ref_id;  // Seeds the pilot's face.
    TArtikul* player_artk = nullptr;
    TArtikul* player_mehan_artk = nullptr;
    TArtikul* player_kamu_artk = nullptr;
    int player_playside = -1;      // The corporation, from 1.
    std::string title_str;         // The name and the clan's line, ready for markup.
    std::string title_str_simple;  // The name alone, likewise.
    TurnEvents last_turn_uievents;

private:
    struct Collaborators;

    // Reads from the record who this is and what they fly.
    void identify();

    const Ref<MainBattle> field_;
    const std::unique_ptr<Collaborators> collaborators_;
};

}  // namespace apsis
