/*
 * Reveals the text of a label step by step and can keep the next button from closing the page too
 * early. A Teletype holds the full text and the number of bytes shown so far; a timer on the page
 * advances it, and a tap on the button may finish it at once. The timer and the button share one
 * instance, so both see the same progress.
 */
#include "game/widgets/tutorial/teletype.h"

#include <memory>

#include "audio/host_specials.h"
#include "base/text.h"
#include "core/time_util.h"
#include "ui/dialog.h"

namespace apsis {

namespace {

constexpr double kTickMs = 10;
constexpr double kCharacterMs = 30;
constexpr int kGuardAfterBuildMs = 200;
constexpr int kGuardAfterCompletingMs = 500;
constexpr std::size_t kLongestEntity = 8;

// Where the step that begins at `at` ends. An element goes in whole with its placeholders, and so does an
// entity.
std::size_t endOfStep(const std::string& text, std::size_t at) {
    if (text[at] == '<') {
        // In "<b>##Hi" the first step ends at 5, after the tag and both placeholders. An element
        // that is never closed takes in the rest of the text.
        const std::size_t close = text.find('>', at);
        return close == std::string::npos ? text.size()
                                          : std::min(text.find_first_not_of('#', close + 1), text.size());
    }
    if (text[at] == '&') {
        // For "&amp;" the end is 4, within the limit, and the step returns 5. If no semicolon
        // follows, the difference is huge and the ampersand goes in as a plain character.
        if (const std::size_t end = text.find(';', at); end - at < kLongestEntity) return end + 1;
    }
    // Moves on by a whole code point, so a character of several bytes is never cut in half.
    nextCodePoint(text, at);
    return at;
}

class Teletype {
public:
    explicit Teletype(const Ref<UIHtmlLabel>& label) : label_(label), text_(label->original_text()) {}

    void restart() { show(0, true); }

    // True when there is nothing more to type.
    bool tick() {
        const Ref<UIHtmlLabel> label = label_.lock();
        if (!label || isDone()) return true;
        // The timer also runs while the page waits hidden, so visibility is checked first. That
        // way a hidden page neither types nor touches the interval, whose key every instance
        // shares.
        if (label->isShown() && zunTimeUtil::spanCheckElapsed("tutor_teletype", kCharacterMs)) {
            show(endOfStep(text_, typed_), text_[typed_] == '<');
        }
        return false;
    }

    // For a page built at 0 ms, a tap at 100 is ignored. A tap at 1000 during typing completes the
    // text and guards it until 1500, so one at 1200 is ignored and one at 1600 is let through.
    bool refusesToClose() {
        const std::int64_t now = zunTimeUtil::getTickMs();
        if (now < no_close_till_) {
            zunMixins::WARN(fmt::format("Close ignored: noCloseTill {}", no_close_till_));
            return true;
        }
        if (isDone()) return false;
        show(text_.size(), true);
        no_close_till_ = now + kGuardAfterCompletingMs;
        return true;
    }

private:
    bool isDone() const { return typed_ >= text_.size(); }

    // Blocks that are built anew for every letter would start their animations over and over.
    void show(std::size_t bytes, bool rebuild_blocks) {
        typed_ = bytes;
        if (const Ref<UIHtmlLabel> label = label_.lock())
            label->update_text(text_.substr(0, bytes), rebuild_blocks);
    }

    Weak<UIHtmlLabel> label_;
    std::string text_;
    // Starts out as done, so without restart the text counts as fully shown. It must be declared
    // after text_, from which it is initialised.
    std::size_t typed_ = text_.size();
    std::int64_t no_close_till_ = zunTimeUtil::getTickMs() + kGuardAfterBuildMs;
};

}  // namespace

void typeOut(const Ref<UISprite>& page, const Ref<UIHtmlLabel>& label, bool guard_next) {
    const auto teletype = std::make_shared<Teletype>(label);
    if (zunHostSpecials::enableGraphS() >= zunHostSpecials::HSOPT_STATE_70) {
        teletype->restart();
        page->startLocalTimer_tf(kTickMs, [teletype] { return teletype->tick(); }, "tutor_teletype");
    }
    // The guard is set even when nothing is typed; then just the short wait after building
    // applies.
    if (const Ref<UIButton> next = UIDialog::parts(page).cancel_button; next && guard_next) {
        next->setOnClick([teletype] { return teletype->refusesToClose(); });
    }
}

}  // namespace apsis
