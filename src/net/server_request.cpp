#include "net/server_request.h"

#include <fmt/format.h>

#include "base/text.h"

namespace apsis {
namespace {

// The text does not parse, so the values are found by their keys; the last may lack its closing quote.
std::string withSecretsMasked(std::string text) {
    for (const std::string_view key : {R"("session")", R"("client_rt_token")", R"("rt_key")"}) {
        for (std::size_t at = text.find(key); at != text.npos; at = text.find(key, at)) {
            at = text.find_first_not_of(": \t\r\n\"", at + key.size());
            if (at == text.npos) break;
            text.replace(at, text.find_first_of("\",}", at) - at, "***");
        }
    }
    return text;
}

}  // namespace

void appendMethod(std::string& url, std::string_view method) {
    url += method;
    if (!url.ends_with('/')) url += '/';
}

std::string describeRawData(std::string_view text, std::string_view padding) {
    return fmt::format("\n\nRaw data: {} [{}{}{}]", length16(text), padding,
                       withSecretsMasked(std::string(text)), padding);
}

}  // namespace apsis
