// Tournament pools, each named by a `cluster`, with their entrants and bets; and dice contests. Part of
// `Core`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/interfaces.h"

namespace apsis {

class Tournaments {
public:
    // Gives {players: [id], viewers: {id: [{who, what, mot}]}}; those players are then in the registry.
    static void getTotz(std::string_view cluster, AnswerHandler onOk, AnswerHandler onError = {});

    // `afterError` follows the error dialog.
    static void addTotzPlayer(std::string_view cluster, AnswerHandler onOk = {},
                              AnswerHandler afterError = {});
    static void addTotzViewer(std::string_view cluster, std::string_view on_uid, int entry_artk_id,
                              AnswerHandler onOk = {}, AnswerHandler afterError = {});
    static void clearTotzSelf(std::string_view cluster, AnswerHandler onOk = {},
                              AnswerHandler afterError = {});

    // The answer's `result` is above 0 for a win, 0 for a loss and below 0 when there was no contest.
    static bool tapDiceContest(double prob100, const std::vector<std::string>& player1,
                               const std::vector<std::string>& player2, AnswerHandler onOk,
                               AnswerHandler onError = {});
};

}  // namespace apsis
