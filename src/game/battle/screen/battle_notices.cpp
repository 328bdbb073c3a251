/*
 * Shows the battle's info panels through UIHinting, with wrapping, position, duration and width
 * set here whatever the caller's options say; a granted item is announced the same way, once
 * Core::tapArtikul reports success.
 */
#include "game/battle/screen/battle_notices.h"

#include "core/i18n.h"
#include "session/core.h"
#include "ui/dialog_looks.h"

namespace apsis {
namespace {

constexpr double kTextWidth = 400;
constexpr double kLessonSeconds = 20;

}  // namespace

void showLesson(const std::string& key, InfoPanelOptions options) {
    options.anim = 1;
    options.format.wrap = true;
    options.frac_pos = {0.5, 0.3};
    options.time = kLessonSeconds;
    options.ww = kTextWidth;
    // Without a name of its own, the lesson is counted in the statistics under its text key.
    if (options.stat_hit_base.empty()) options.stat_hit_base = key;
    UIHinting::cancelInfoPanels();
    UIHinting::addInfoPanel(_lh(key), dialog_looks::kInfoPanelBackground, options);
}

void showNotice(const std::string& text, double seconds, InfoPanelOptions options) {
    options.close_bt = true;
    options.format.wrap = true;
    options.frac_pos = {0.5, 0.1};
    options.time = seconds;
    options.ww = kTextWidth;
    UIHinting::addInfoPanel(text, dialog_looks::kInfoPanelBackground, options);
}

void grantWithNotice(const std::string& artk_idd, const char* text_key, double seconds, const char* uitag) {
    // Captures by value, since the answer may come after this function has returned. The text key
    // and tag are copied as bare pointers, so they must outlive the answer, as string literals do.
    const auto announce = [=](const TapResult& result) {
        if (result.failed) return;
        showNotice(_l(text_key, {{"artk_idd", artk_idd}}), seconds,
                   {.prev_shift = Point(0, 70), .text_pos = {0.45, 0.5}, .uitag = uitag});
    };
    Core::tapArtikul(artk_idd, 1, {.onOk = announce});
}

}  // namespace apsis
