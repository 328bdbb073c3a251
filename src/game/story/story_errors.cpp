/*
 * Turns three kinds of story fault into fatal reports that differ in title, error code and key.
 * Chapter errors build their key from the URL, while the other two take the caller's.
 */
#include "game/story/story_errors.h"

#include "core/i18n.h"
#include "core/mixins.h"

namespace apsis {

void reportChapterError(std::string message, const std::string& url) {
    zunMixins::FATAL(_l("ERROR.CHAPTER_ERROR"), {.admin_warn = true,
                                                 .antispam = "badurl:" + url,
                                                 .error_code = IConstants::ERRC_SYSTEM_BADJSON,
                                                 .error_message = std::move(message)});
}

// Messages that share a key count as one report, so a caller that names the faulty item in the
// message alone gets only the first of them shown.
void reportBadStoryData(std::string message, std::string antispam) {
    zunMixins::FATAL(_l("ERROR.SCRIPT_ERROR"), {.admin_warn = true,
                                                .antispam = std::move(antispam),
                                                .error_code = IConstants::ERRC_SYSTEM_BADJSON,
                                                .error_message = std::move(message)});
}

void reportStoryException(std::string message, std::string antispam, const std::exception& error) {
    // The exception's text travels in its own field, and the message stays what the caller wrote.
    zunMixins::FATAL(_l("ERROR.SCRIPT_ERROR"), {.admin_warn = true,
                                                .antispam = std::move(antispam),
                                                .error_code = IConstants::ERRC_SYSTEM_EXCEPTION,
                                                .error_message = std::move(message),
                                                .exception = error.what()});
}

}  // namespace apsis
