// The two panels on the closed shutters of a lookup: what the battle will be, and how the location stands.
#pragma once

#include <string>

#include "data/artikul.h"
#include "display/sprite.h"

namespace apsis {

class UIHtmlLabel;

// Its origin is the screen's centre.
class LookupBriefing : public UISprite {
public:
    // Also notes who leads the location in the record of the last battle.
    LookupBriefing(const TArtikul& capsule, const std::string& queue, int location);
    ~LookupBriefing() override;

    void showGameInfo(bool awaits_start);

private:
    Ref<UIHtmlLabel> addPanel(const std::string& text, double x);
    std::string describeSector(int location);
    void showLastWinner(const Value& ladder);

    const Value params_;
    const std::string short_text_;
    const std::string sector_text_;
    Ref<UIHtmlLabel> game_info_;
    Ref<UIHtmlLabel> control_info_;
};

}  // namespace apsis
