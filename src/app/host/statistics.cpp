/*
 * Turns one hit record into up to three reports: a page view and an event for the hosting page,
 * and a test step for Core. StatHit picks them by which fields of the record are filled, so one
 * record can give none, one or all three.
 */
#include "app/host/statistics.h"

#include "base/text.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/object_util.h"
#include "core/translit.h"
#include "data/user.h"
#include "net/data_provider_iframe.h"
#include "session/core.h"

namespace apsis {
namespace {

Value pageHit(const StatHitRecord& hit) {
    return Value::record({{"page", prepStatText(hit.page)},
                          {"dimension1", hit.dimension1},
                          {"dimension2", hit.dimension2},
                          {"dimension3", hit.dimension3},
                          {"metric1", hit.metric1},
                          {"metric2", hit.metric2},
                          {"metric3", hit.metric3},
                          {"manual", hit.manual},
                          {"user_session", hit.user_session}});
}

// Any one of the four fields is enough. The number counts as given unless it is nil.
bool hasEvent(const StatHitRecord& hit) {
    return !hit.event_int.isNil() || !hit.event_category.empty() || !hit.event_action.empty() ||
           !hit.event_label.empty();
}

// Blank texts are filled from the level and the page. With a bucket of "5" on the page "shop", an
// event that has only a category gets the action "lvl5;shop" and the label "shop;lvl5" before
// prepStatText.
Value eventHit(const StatHitRecord& hit, int player_level) {
    const std::string level = "lvl" + zunNumberUtil::reportBucket(player_level);
    const auto given = [](const std::string& text, const std::string& otherwise) {
        return prepStatText(text.empty() ? otherwise : text);
    };
    return Value::record({{"page", nullptr},
                          {"ev_categ", given(hit.event_category, level)},
                          {"ev_action", given(hit.event_action, level + ";" + hit.page)},
                          {"ev_label", given(hit.event_label, hit.page + ";" + level)},
                          {"ev_int", hit.event_int.toInt()}});
}

}  // namespace

void StatHit(DataProvider_IFrame& page, const StatHitRecord& hit) {
    const TUser* user = Core::getCurrentUser();
    if (!user) return;
    zunMixins::LOG("StatHit\n" + zunObjectUtil::stableRepr(hit.toValue()));
    if (!hit.page.empty()) page.js_api_statHit(pageHit(hit));
    if (!hit.abtest.empty()) Core::abtestStatHit(hit.abtest);
    if (hasEvent(hit)) page.js_api_statHit(eventHit(hit, user->level));
}

std::string prepStatText(std::string_view text) {
    // Transliteration comes first, so blanks and quotes that it yields are caught as well: "a 'b'
    // c" ends as "a_b_c".
    std::string plain = replaceAll(Translit::convertToTranslit(text), " ", "_");
    std::erase_if(plain, [](char c) { return c == '\'' || c == '"'; });
    return plain;
}

}  // namespace apsis
