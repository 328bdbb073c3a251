#include "game/battle/screen/battle_notices.h"

#include "core/i18n.h"
#include "session/core.h"

namespace apsis {

void grantWithNotice(const std::string& artk_idd, const char* text_key, double seconds, const char* uitag) {
    const auto announce = [=](const TapResult& result) {
        if (result.failed) return;
        UIHinting::addInfoPanel(_l(text_key, {{"artk_idd", artk_idd}}), kNoticeBackground,
                                {.close_bt = true,
                                 .format = {.wrap = true},
                                 .frac_pos = {0.5, 0.1},
                                 .prev_shift = Point(0, 70),
                                 .text_pos = {0.45, 0.5},
                                 .time = seconds,
                                 .uitag = uitag,
                                 .ww = 400});
    };
    Core::tapArtikul(artk_idd, 1, {.onOk = announce});
}

}  // namespace apsis
