#include "soak/monkey.h"

#include "app/application.h"
#include "app/startup/bootstrap_web.h"
#include "display/modality.h"
#include "game/battle/shutters.h"
#include "game/widgets/game_pause.h"
#include "scene/scene.h"
#include "soak/soak.h"
#include "ui/button.h"

namespace apsis {
namespace {

constexpr Key kKeys[] = {Key::kEscape,    Key::kEscape,   Key::kEnter,   Key::kEnter,  Key::kSpace,
                         Key::kSpace,     Key::kLeft,     Key::kRight,   Key::kUp,     Key::kDown,
                         Key::kBackspace, Key::kDelete,   Key::kTab,     Key::kHome,   Key::kEnd,
                         Key::kPageUp,    Key::kPageDown, Key::kControl, Key::kDigit1, Key::kDigit2,
                         Key::kDigit3,    Key::kDigit9,   Key::kA,       Key::kC,      Key::kD,
                         Key::kS,         Key::kV,        Key::kW,       Key::kX,      Key::kZ};
constexpr const char* kTexts[] = {"Привет", "7", " ", "<b>&amp", "%(nick)", "\"\\'", "🚀", "-1e99", "/me #"};
constexpr PixelSize kWindowSizes[] = {{1366, 768}, {1920, 1080}, {800, 600},
                                      {500, 900},  {2560, 700},  {64, 48}};
constexpr double kJumpsMs[] = {2 * kMsPerSecond, 40 * kMsPerSecond, 10 * kMsPerMinute, 3 * kMsPerHour,
                               8 * kMsPerDay};
// Mostly faster than any animation, which is where the faults are.
constexpr double kPausesMs[] = {0, 0, 0, 30, 30, 100, 100, 250, 250, 700};

// A chain of talks is read a phrase at a time, and a patient player who also opens menus and buttons on the
// way needs well over a thousand inputs to reach its end.
constexpr int kPatientInputs = 2000;
constexpr double kPatientPauseMs = 400;

// What a tap on a button's picture does is the button's to decide, and some buttons, such as the next button
// of a tutorial page, ignore the modality lock. The lock holds only the toolkit's sprites: a plain node of
// the scene, such as the cross that closes the debug console, answers under any lock.
bool takesTaps(Node& node) {
    for (Node* holder = &node; holder; holder = holder->parent()) {
        if (auto* button = dynamic_cast<UIButton*>(holder)) return button->isInteractive();
    }
    auto* sprite = dynamic_cast<UISprite*>(&node);
    return !sprite || !Modality::modalityIsLocked(sprite);
}

}  // namespace

Monkey::Monkey(GameDriver& game, std::uint64_t seed) : game_(game), random_(seed) {
    GamePause::exitGame = [] {};
}

std::vector<Monkey::Control> Monkey::usableControls() {
    std::vector<Control> controls;
    for (const Ref<Node>& node : shownNodes()) {
        if (node->touched.empty() || !takesTaps(*node)) continue;
        const Rect box = node->boundsIn(nullptr).intersection(scene().stage().area());
        if (box.empty() || !node->contains(scene().nodeAt(box.center()))) continue;
        const Ref<UIButton> button = node.as<UIButton>();
        controls.push_back({nameOf(*node) + (button ? button->label_text.value_or("") : ""), box.center()});
    }
    return controls;
}

std::optional<std::string> Monkey::obstacle() {
    if (zunBootstrapMiniWeb::preloaderLocked() > 0) return "a spinner";
    if (Shutters::isStvorkiActive()) return "the shutters";
    if (!Modality::modalLockTags().empty()) return "the lock " + Modality::modalLockTags().back();
    if (usableControls().size() < 2) return "a screen without a choice";
    return std::nullopt;
}

void Monkey::play(int inputs) {
    for (int input = 0; input < inputs; ++input) {
        feedWatchdog();
        act();
        game_.wait(random_.pick(kPausesMs));
        game_.application().draw();
    }
}

std::optional<std::string> Monkey::workFree() {
    for (int input = 0; input < kPatientInputs; ++input) {
        if (!obstacle()) return std::nullopt;
        feedWatchdog();
        if (random_.chance(0.5)) {
            tapAnyKindOfControl();
        } else {
            game_.pressKey(random_.chance(0.5) ? Key::kEscape : Key::kSpace);
        }
        game_.wait(kPatientPauseMs);
    }
    return obstacle();
}

void Monkey::act() {
    struct Habit {
        int percent;
        void (Monkey::*action)();
    };
    static constexpr Habit kHabits[] = {
        {50, &Monkey::tapControl},  {8, &Monkey::doubleTapControl},
        {10, &Monkey::tapAnywhere}, {5, &Monkey::drag},
        {5, &Monkey::hover},        {13, &Monkey::pressKey},
        {3, &Monkey::type},         {2, &Monkey::turnWheel},
        {1, &Monkey::resize},       {1, &Monkey::loseFocus},
        {2, &Monkey::jumpClock},
    };
    int roll = random_.integer(0, 99);
    for (const Habit& habit : kHabits) {
        if ((roll -= habit.percent) < 0) return (this->*habit.action)();
    }
}

Point Monkey::anywhere() {
    constexpr double kBeyond = 20;
    return {random_.between(-kBeyond, Scene::kWidth + kBeyond),
            random_.between(-kBeyond, Scene::kHeight + kBeyond)};
}

void Monkey::tapControl() {
    constexpr int kCandidates = 5;
    const std::vector<Control> controls = usableControls();
    if (controls.empty()) return tapAnywhere();
    const Control* chosen = &random_.pick(controls);
    for (int candidate = 1; candidate < kCandidates; ++candidate) {
        const Control& other = random_.pick(controls);
        if (tries_[other.name] < tries_[chosen->name]) chosen = &other;
    }
    ++tries_[chosen->name];
    game_.tapAt(last_tap_ = chosen->place);
}

// As a player who wants out: not the least tried, since the way out is often what every screen of its kind
// has, the next button of a page or the close button of a talk; and a kind at a time, so that the cells of a
// board do not crowd out the button that gives the game up.
void Monkey::tapAnyKindOfControl() {
    const std::vector<Control> controls = usableControls();
    if (controls.empty()) return tapAnywhere();
    std::map<std::string, std::vector<Point>> kinds;
    for (const Control& control : controls) kinds[control.name].push_back(control.place);
    const auto kind = std::next(kinds.begin(), random_.integer(0, static_cast<int>(kinds.size()) - 1));
    game_.tapAt(last_tap_ = random_.pick(kind->second));
}

void Monkey::doubleTapControl() {
    tapControl();
    game_.tapAt(last_tap_);
}

void Monkey::tapAnywhere() {
    game_.tapAt(last_tap_ = anywhere());
}

void Monkey::drag() {
    constexpr double kReach = 150;
    const Point from = anywhere();
    const Point way{random_.between(-kReach, kReach), random_.between(-kReach, kReach)};
    game_.drag(from, from + way, random_.between(0, 200));
}

void Monkey::hover() {
    const std::vector<Control> controls = usableControls();
    game_.moveTo(controls.empty() ? anywhere() : random_.pick(controls).place);
}

void Monkey::pressKey() {
    const Key key = random_.pick(kKeys);
    game_.pressKey(key, {.control = random_.chance(0.1), .shift = random_.chance(0.1)});
}

void Monkey::type() {
    game_.type(random_.pick(kTexts));
    if (random_.chance(0.5)) game_.pressKey(Key::kEnter);
}

void Monkey::turnWheel() {
    game_.turnWheel(random_.integer(-5, 5));
}

void Monkey::resize() {
    HeadlessWindow& window = game_.platform().window();
    if (window.setFullscreen(false)) window.resize(random_.pick(kWindowSizes));
    game_.tick();
}

void Monkey::loseFocus() {
    game_.platform().input().leave();
    game_.platform().window().setActive(false);
    game_.wait(random_.pick(kPausesMs));
    game_.platform().window().setActive(true);
    game_.tick();
}

// The machine sleeps, or its owner sets the date back.
void Monkey::jumpClock() {
    ManualClock& clock = game_.clock();
    const double jump_ms = random_.pick(kJumpsMs);
    if (random_.chance(0.75)) {
        clock.advance(jump_ms);
    } else {
        clock.setWallMs(clock.wallMs() - static_cast<std::int64_t>(jump_ms));
    }
    game_.tick();
}

}  // namespace apsis
