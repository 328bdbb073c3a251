/*
 * Lays a dark panel with a scrolling area over the talk and fills it with one line for each
 * history entry. The panel is the list's whole state: `open` keeps weak references to it and to
 * its area, so once the panel is gone `isOpen` is false and `scroll` does nothing. Nothing is
 * added to the list while it is open.
 */
#include "game/story/player/backlog.h"

#include "base/number.h"
#include "game/story/player/talk_screen.h"
#include "ui/area_scrollable.h"
#include "ui/dialog_util.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr Point kPanelMargins = {10, 25};
constexpr Placement kPanelPlace = {0.5, 0, 0, 5, 0.5, 0};
constexpr double kAreaMargins = 30;
constexpr double kRoomBelow = 50;

constexpr Point kHandleStart = {-10, 150};
constexpr double kHandleTravel = 0.7;
constexpr double kScrollStep = 0.3;  // Of the stage's height.

constexpr double kLineInset = 10;
constexpr double kLineMargins = 40;
constexpr double kLineGap = 5;
constexpr double kTrackingMargin = 40;

}  // namespace

void Backlog::open(UISprite& root, const std::vector<HistoryEntry>& history) {
    const Ref<UISprite> panel =
        darkSheet(root.ww() - kPanelMargins.x, root.hh() - kPanelMargins.y, kSheetAlpha);
    root.addChildAlignedA(panel, kPanelPlace);
    UIDialogUtil::tagContainer(panel, kTag);
    // The list takes taps, so that reading it moves nothing on below.
    UIButton::addOnTap(panel, [] {}, {.actzoneAware = false});
    history_panel_ = panel;

    const auto area = UIAreaScrollable::create(panel->ww() - kAreaMargins, panel->hh() - kAreaMargins,
                                               {.content_add_hh = kRoomBelow, .vertical = true});
    panel->addChildAligned(area);
    area->addScrollBar(1, 0, kHandleStart.x, kHandleStart.y, "scroll_position", 1, kHandleTravel);
    fill(*area, history);
    // Done after the fill, because the position is a share of the content's height.
    area->setViewportRelative(0, 1);
    extscr_ = area;

    const auto close_button = UIButton::create({}, settings_["button_close_style"].textOr());
    // The handler must not own the panel, or the button would keep it from expiring.
    close_button->setOnClick(whileAlive(panel, [](UISprite& open) { UISprite::unchild(&open); }));
    root.addChildAlignedA(close_button, TalkScreen::kCloseButtonPlace);
    close_button->makeEscButton();
    // The button is a child of the root, not of the panel, so it has to be tied to the panel's
    // removal or it would stay behind.
    panel->addOnRemovedFromStage(Ref<RefCounted>(close_button));
}

// On a stage 1000 high a step is 300, so `scroll(1)` moves the content by -300 and `scroll(-1)` by
// 300.
void Backlog::scroll(int steps) const {
    if (const auto area = extscr_.lock())
        area->offsetContent(0, -steps * toInt(kScrollStep * zunConfigs::STAGE_H));
}

Ref<UISprite> Backlog::makeLine(const HistoryEntry& entry) const {
    const Ref<UISprite> line = UISprite::create();
    if (!entry.nick.empty()) {
        line->addChild(UIHtmlLabel::glyphLabelCreate(
            entry.nick + ": ", kNaturalWidth,
            {.align = TextAlign::Left, .color = settings_.historyColor("historynick_color"), .wrap = false}));
    }
    // Measured before the text joins the line, so it is the nick's width alone. On a stage 800
    // wide a nick of 100 leaves 800 - 40 - 100 = 660 for the text.
    const int nick_width = line->ww();
    const Ref<UISprite> text = UIHtmlLabel::glyphLabelCreate(
        entry.text, zunConfigs::STAGE_W - kLineMargins - nick_width,
        {.align = TextAlign::Left, .color = settings_.historyColor("historytext_color")});
    text->setX(nick_width);
    line->addChild(text);
    return line;
}

void Backlog::fill(UIAreaScrollable& area, const std::vector<HistoryEntry>& history) const {
    std::vector<Ref<UISprite>> lines;
    double y = kLineInset;
    for (const HistoryEntry& entry : history) {
        // The reference into the vector is used up before the next `emplace_back` can move its
        // storage.
        const Ref<UISprite>& line = lines.emplace_back(makeLine(entry));
        area.addChildAtPos(line, kLineInset, y);
        y += line->hh() + kLineGap;
    }
    area.addVisibilityTracking(lines, {0, kTrackingMargin});
}

}  // namespace apsis
