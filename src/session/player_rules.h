// The rules that the client applies to players: daily limits, the money penalty, levels and their rewards.
// Part of `GameServer`. A null `user` is the current player.
#pragma once

namespace apsis {

class TUser;

class PlayerRules {
public:
    // Resets the limits, decides the penalty and broadcasts EVNT_USER_SESSION_STARTED.
    static bool amust_applyUserLogin(TUser* user);
    // Acts once in a process.
    static void resetSessionLimits(TUser* user);
    static void resetDailyLimits(TUser* user);
    // The place for work that goes on while the player is away. This game has none.
    static void checkOfflineJobs(TUser*) {}

    // Raises the level to the experience, and celebrates once however many levels the current player rose.
    static void checkLevelAdvance(TUser* user);
    static void celebrateNewLevel(TUser* user, int lbl2celebrate);
    static void initNewUser(TUser* user);

    // Keeps the level within the level table and the current player's energy from going below zero.
    static void applyAllUserRestrictions(TUser* user);

    // Gives a corporation's member one of its free sets of capsules.
    static void addDailyCapsules(TUser* user = nullptr);

    // Each broadcasts EVNT_USER_PROPSCHANGED.
    static void userSetEnergy(TUser* user, double energ_level);
    static void userAddEnergy(TUser* user, double diff);
    static void userAddExp(TUser* user, double diff);
};

}  // namespace apsis
