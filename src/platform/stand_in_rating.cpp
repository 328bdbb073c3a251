/*
 * Keeps the launch count, the two times and the answer in one small text file. Each operation
 * loads that file afresh and the changing ones write it back, so no copy in memory can go stale.
 * `show` passes a free function as the answer handler, so a late answer does not need this object.
 */
#include "platform/stand_in_rating.h"

#include <sstream>

#include <fmt/format.h>

#include "base/clock.h"
#include "platform/platform.h"
#include "platform/storage.h"
#include "platform/system.h"

namespace apsis {
namespace {

constexpr std::string_view kHistoryFile = "rating_prompt.txt";

struct History {
    int uses = 0;
    std::int64_t first_launch_ms = 0;
    // Zero until the first prompt, which `daysHavePassed` reads as 1970, so the reminder period
    // does not hold back a first prompt.
    std::int64_t last_prompt_ms = 0;
    bool answered = false;

    static History load() {
        std::istringstream text(platform().storage().readFile(kHistoryFile).value_or(""));
        History history;
        // The order must match `save`, as in "3 1700000000000 0 1" for three uses, no prompt yet
        // and a final answer. The flag is read as 0 or 1, which is why it is written with `{:d}`.
        // Missing, short or garbled text fails the stream and gives a fresh history.
        text >> history.uses >> history.first_launch_ms >> history.last_prompt_ms >> history.answered;
        return text ? history : History{};
    }

    // A history that cannot be written only delays the prompt.
    void save() const {
        (void)platform().storage().writeFile(
            kHistoryFile, fmt::format("{} {} {} {:d}\n", uses, first_launch_ms, last_prompt_ms, answered));
    }
};

bool daysHavePassed(std::int64_t since_ms, int days) {
    return since_ms <= currentClock().wallMs() - days * kMsPerDay;
}

void rememberAnswer(Question::Answer answer) {
    History history = History::load();
    // Yes and no both end the prompting for good; later only restarts the reminder period.
    history.answered = answer != Question::Answer::kLater;
    history.last_prompt_ms = currentClock().wallMs();
    history.save();
}

}  // namespace

void StandInRating::configure(const RatingRules& rules, const RatingTexts& texts) {
    rules_ = rules;
    texts_ = texts;
}

void StandInRating::recordLaunch() {
    History history = History::load();
    // The test sees the count before this launch, so only the first launch sets the time.
    if (history.uses++ == 0) history.first_launch_ms = currentClock().wallMs();
    history.save();
}

int StandInRating::usesCount() const {
    return History::load().uses;
}

bool StandInRating::shouldPrompt() const {
    const History history = History::load();
    return !history.answered && history.uses >= rules_.uses_until_prompt &&
           daysHavePassed(history.first_launch_ms, rules_.days_until_prompt) &&
           daysHavePassed(history.last_prompt_ms, rules_.remind_period_days);
}

void StandInRating::show() {
    const Question question{texts_.title, texts_.message, texts_.rate_button, texts_.never_button,
                            texts_.later_button};
    // A dialog that cannot open counts as "later", so the next attempt waits for the reminder
    // period.
    if (!platform().system().ask(question, rememberAnswer)) rememberAnswer(Question::Answer::kLater);
}

}  // namespace apsis
