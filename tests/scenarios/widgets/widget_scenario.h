// A logged-in game with a bench over its first screen, on which a scenario lays out widgets.
#pragma once

#include <gmock/gmock.h>

#include "data/constants.h"
#include "display/state_man.h"
#include "support/game_driver.h"
#include "ui/dialog.h"

namespace apsis {

inline Ref<UISprite> openBench() {
    const Ref<UISprite> bench = UISprite::wrapAround("space_bg");
    bench->freezeDimensions();
    zunStateMan::getStateStage(Constants::UISTATE_USERTASKS)->addChild(bench);
    UIButton::makeTouchableOnStage(bench);
    return bench;
}

template <class Widget>
Ref<Widget> put(const Ref<UISprite>& bench, const Ref<Widget>& widget, double x, double y) {
    widget->setPosition(x, y);
    bench->addChild(widget);
    return widget;
}

class WidgetScenario : public testing::Test {
protected:
    WidgetScenario() {
        game.logIn();
        game.wait(2000);
        bench = openBench();
    }

    // The bitmap-font and rich texts on screen inside a widget, with blanks between them.
    std::string textsOf(const Ref<Node>& widget) {
        std::string texts;
        for (const Ref<Node>& label : game.findAll(byTextPart("").inside(byNode(widget)))) {
            texts += (texts.empty() ? "" : " ") + shownText(*label).value_or("");
        }
        return texts;
    }

    GameDriver game{{.player = veteran({.level = 4})}};
    Ref<UISprite> bench;
};

}  // namespace apsis
