// The scrolling list of all that has been said in a talk, as it stood when the list was opened.
#pragma once

#include <vector>

#include "game/story/player/phrase_display.h"

namespace apsis {

class UIAreaScrollable;

class Backlog {
public:
    static constexpr const char* kTag = "comix_backlog";

    explicit Backlog(TalkSettings settings) : settings_(std::move(settings)) {}

    bool isOpen() const { return !history_panel_.expired(); }
    void open(UISprite& root, const std::vector<HistoryEntry>& history);
    void close() { UISprite::unchild(history_panel_.lock()); }
    // 1 is a step towards the newest lines and -1 one towards the oldest.
    void scroll(int steps) const;

private:
    Ref<UISprite> makeLine(const HistoryEntry& entry) const;
    void fill(UIAreaScrollable& area, const std::vector<HistoryEntry>& history) const;

    const TalkSettings settings_;
    Weak<UISprite> history_panel_;
    Weak<UIAreaScrollable> extscr_;
};

}  // namespace apsis
