/*
 * Hooks the rating prompt to the switch into the main station state. The handler configures the
 * platform's prompt, records the launch and then lets the prompt decide whether to appear.
 */
#include "app/emulation/rating.h"

#include "core/i18n.h"
#include "core/mixins.h"
#include "data/constants.h"
#include "display/state_man.h"
#include "platform/platform.h"
#include "platform/store.h"

namespace apsis {
namespace {

constexpr RatingRules kRules = {.days_until_prompt = 3, .uses_until_prompt = 5, .remind_period_days = 3};

void askForRating() {
    RatingPrompt& prompt = platform().rating();
    prompt.configure(kRules, {.title = _l("RATEME.TITLE"),
                              .message = _l("RATEME.MESSAGE"),
                              .rate_button = _l("RATEME.BTN_OK"),
                              .never_button = _l("RATEME.BTN_NEWER"),
                              .later_button = _l("RATEME.BTN_LATER")});
    // Recorded before usesCount() and shouldPrompt() are asked, so the log line and the decision
    // both come after this launch has been entered.
    prompt.recordLaunch();
    zunMixins::WARN("Rate params", Value::record({{"usesCount", prompt.usesCount()},
                                                  {"daysUntilPrompt", kRules.days_until_prompt}}));
    if (prompt.shouldPrompt()) prompt.show();
}

}  // namespace

void askForRatingAtStation() {
    zunStateMan::addOnStateSwitch(Constants::UISTATE_MAINSTATION, &askForRating);
}

}  // namespace apsis
