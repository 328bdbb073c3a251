#include "net/server_request.h"

#include <fmt/format.h>

#include "base/text.h"

namespace apsis {

void appendMethod(std::string& url, std::string_view method) {
    url += method;
    if (!url.ends_with('/')) url += '/';
}

std::string describeRawData(std::string_view text, std::string_view padding) {
    return fmt::format("\n\nRaw data: {} [{}{}{}]", length16(text), padding, text, padding);
}

}  // namespace apsis
