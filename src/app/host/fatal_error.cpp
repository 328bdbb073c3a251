/*
 * Formats a fatal record as plain text, with fallbacks for missing fields and a limit on the
 * attached log.
 */
#include "app/host/fatal_error.h"

#include <fmt/format.h>

#include "base/text.h"
#include "core/constants.h"

namespace apsis {
namespace {

constexpr int kLongestLog = 10'000;

std::string tailOf(const std::string& log) {
    // Only the end of a long log is kept: one of length 12000 becomes "[length: 12000]" followed
    // by its last 10000 units.
    const int length = length16(log);
    return length <= kLongestLog ? log
                                 : fmt::format("[length: {}]\n...{}", length, substr16(log, -kLongestLog));
}

}  // namespace

std::string adminReportOf(const FatalRecord& record) {
    std::string report = fmt::format(
        "Code: {} {}\nMessage: {}\n---\n\n{}", record.error_code.value_or(IConstants::ERRC_SYSTEM_UNKNOWN),
        record.antispam, record.error_message.empty() ? record.message : record.error_message,
        record.debug_info.empty() ? "???" : record.debug_info);
    // The limit applies to the log alone; debug_info goes in whole.
    if (!record.debug_logs.empty()) report += "\n---\n\n" + tailOf(record.debug_logs);
    return report;
}

}  // namespace apsis
