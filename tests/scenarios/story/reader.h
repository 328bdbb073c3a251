// A reader of the story, for scenarios.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "game/battle/shutters.h"
#include "game/story/comix_toc.h"
#include "scenarios/station/station_steps.h"
#include "ui/button.h"

namespace apsis {

inline const Query kTalk = byTag(GameComix_v2::COMIX_SPRITE_TAG);
inline constexpr Point kEmptySpot = {683, 120};

// Two waits are needed because the talk is already on screen while the shutters are still active,
// as the first-talk scenario checks. Seeing the talk alone is no sign that it is ready for taps.
inline void waitForTalk(GameDriver& game) {
    game.waitFor(kTalk);
    game.waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
}

// The choices on offer or, at the end, the button that finishes the talk.
inline std::vector<Ref<UIButton>> footerButtons(const GameDriver& game) {
    // The cast gives null for nodes of other types, so it is tested before the label is read.
    // Buttons without a label text are left out.
    const Query labelled = {"a button with a label", [](Node& node) {
                                const auto* button = dynamic_cast<UIButton*>(&node);
                                return button && button->label_text;
                            }};
    std::vector<Ref<UIButton>> buttons;
    for (const Ref<Node>& node : game.findAll(labelled.inside(kTalk))) buttons.push_back(node.as<UIButton>());
    return buttons;
}

// Checks the condition before each tap, so nothing is tapped when it already holds. It gives up
// after 200 taps 50 ms apart, about 10 seconds of game time.
inline void readUntil(GameDriver& game, const std::function<bool()>& condition) {
    for (int taps = 0; taps < 200 && !condition(); ++taps) {
        game.tapAt(kEmptySpot);
        game.wait(50);
    }
    // A failed ASSERT returns from this helper only; the calling test goes on with its next step.
    ASSERT_TRUE(condition()) << game.describeScreen();
}

inline void readUntil(GameDriver& game, const Query& query) {
    readUntil(game, [&] { return game.sees(query); });
}

inline void readToButtons(GameDriver& game) {
    readUntil(game, [&] { return !footerButtons(game).empty(); });
}

}  // namespace apsis
