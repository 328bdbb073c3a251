// Looking at the screen, and the player's hands.
#include <gtest/gtest.h>

#include <fstream>

#include "app/application.h"
#include "base/number.h"
#include "platform/image_codec.h"
#include "support/driver/screen.h"
#include "support/game_driver.h"

namespace apsis {
namespace {

// A control that bobs or pulses never rests, but moves less than this in a tick.
constexpr double kRestingDrift = 2;
// Ticks in a row; a single larger move starts the count again.
constexpr int kRestingTicks = 3;

}  // namespace

// Asking does not start the game: before the first tick there is simply nothing to find.
std::vector<Ref<Node>> GameDriver::findAll(const Query& query) const {
    return application_ ? matchesOnScreen(query) : std::vector<Ref<Node>>();
}

// Nodes come in drawing order, so the last is the one drawn on top.
Ref<Node> GameDriver::find(const Query& query) const {
    const std::vector<Ref<Node>> nodes = findAll(query);
    return nodes.empty() ? nullptr : nodes.back();
}

// No tick passes between the last look and the find, so the node seen is still there.
Ref<Node> GameDriver::waitFor(const Query& query, double patience_ms) {
    waitUntil("the screen shows " + query.description, [&] { return sees(query); }, patience_ms);
    return find(query);
}

void GameDriver::waitUntilGone(const Query& query, double patience_ms) {
    waitUntil("the screen no longer shows " + query.description, [&] { return !sees(query); }, patience_ms);
}

// Waits until the place has stayed nearly still for a few ticks, so that a tap does not miss
// something sliding in.
Point GameDriver::waitUntilReachable(const Query& query) {
    std::optional<Point> place;
    int resting_ticks = 0;
    waitUntil("the pointer can reach " + query.description, [&] {
        const std::optional<Point> before = std::exchange(place, reachablePoint(query));
        // Moves of 5, 1, 1 and 0.5 count 0, 1, 2, 3 and end the wait. The first look has nothing
        // to compare with, and losing the place resets the count.
        resting_ticks = place && before && distance(*place, *before) < kRestingDrift ? resting_ticks + 1 : 0;
        return resting_ticks >= kRestingTicks;
    });
    return *place;
}

void GameDriver::tap(const Query& query) {
    tapAt(waitUntilReachable(query));
}

void GameDriver::hover(const Query& query) {
    moveTo(waitUntilReachable(query));
}

void GameDriver::moveTo(Point point) {
    application();
    const Point in_window = scene().stageToWindow(point);
    platform_.input().moveTo(in_window.x, in_window.y);
    tick();
}

// Equal ends make no steps in drag, which leaves a press and a release with a tick after each.
void GameDriver::tapAt(Point point) {
    drag(point, point, 0);
}

void GameDriver::drag(Point from, Point to, double ms) {
    moveTo(from);
    platform_.input().press();
    tick();
    // At 25 ticks a second, 200 ms would make 5 steps. Different ends get at least one step, even
    // in 0 ms, so the pointer reaches the target before the release.
    const int steps = from == to ? 0 : std::max(toInt(ms * kTicksPerSecond / 1000), 1);
    for (int step = 1; step <= steps; ++step) moveTo(from + (to - from) * step / steps);
    platform_.input().release();
    tick();
}

void GameDriver::turnWheel(double notches) {
    platform_.input().turnWheel(notches);
    tick();
}

// The key stays down for a whole tick, so the game has a tick in which to see it held.
void GameDriver::pressKey(Key key, Modifiers modifiers) {
    platform_.input().holdKey(key, modifiers);
    tick();
    platform_.input().releaseKey(key, modifiers);
    tick();
}

void GameDriver::type(std::string_view text) {
    platform_.input().type(text);
    tick();
}

Pixels GameDriver::screenshot() {
    application();
    return scene().capture();
}

void GameDriver::picture(const std::string& name, double settle_ms) {
    wait(settle_ms);
    application().draw();
    // This check comes before the folder is looked at, so it also works in runs that save no
    // pictures.
    for (const Ref<Node>& label : findAll(byTextPart("%(")))
        ADD_FAILURE() << name << " shows a macro: " << *shownText(*label);

    const char* folder = std::getenv("APSIS_TOUR_DIR");
    if (!folder) return;
    std::filesystem::create_directories(folder);
    const Expected<std::string> png = encodePng(screenshot());
    ASSERT_TRUE(png) << png.error();
    std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary) << *png;
}

// giveUp may call this before there is a game, and then gets an empty text.
std::string GameDriver::describeScreen() const {
    return application_ ? describeShownNodes() : "";
}

}  // namespace apsis
