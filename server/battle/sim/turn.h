// One turn while it is being simulated, and the list of changes that it writes for the clients.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "server/battle/sim/battle.h"
#include "server/battle/sim/bullets.h"

namespace apsis::server {

// To what the protocol carries.
inline double rounded(double figure) {
    constexpr double kSteps = 100;
    return std::round(figure * kSteps) / kSteps;
}

inline Value listOf(Point point) {
    return Value::list({rounded(point.x), rounded(point.y)});
}

class Turn {
public:
    explicit Turn(Battle& played) : battle(played) {}

    TurnReport play();

    // Each adds a change and returns it, for more fields to be set.
    Value note(Value change);
    Value noteEffect(const std::string& id, std::string_view effect);
    // With the abilities as they are now.
    Value noteEffect(const Fighter& fighter, std::string_view effect);

    int indexOf(const Fighter& fighter) const { return static_cast<int>(&fighter - battle.fighters.data()); }

    Battle& battle;
    Bullets bullets{*this};

private:
    void handOverToBots();
    void carryOutMove(Fighter& fighter);
    void playFrame();
    void pause(int ms);
    void markFrame();
    bool isAnythingMoving() const;
    void moveCapsule(Fighter& fighter);
    void moveItem(Item& item);
    void gatherItems();
    void showMove(const std::string& id, Point at);

    Value changes_ = Value::list();
    int now_ms_ = 0;
    std::vector<std::pair<std::string, const char*>> openings_;  // Effects that wait for the first frame.
    std::map<std::string, Point> shown_;                         // Where the clients have each participant.
};

}  // namespace apsis::server
