// What the transports that call a named method share.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/http.h"

namespace apsis {

// Adds the session's fields to a request that is about to leave. Only `DataProvider_JSON` reads the
// result: false cancels its request without a word.
using RequestSigner = std::function<bool(const HttpRequest& request, Form& fields)>;

// Appends the method's name and a "/" to the address.
void appendMethod(std::string& url, std::string_view method);

// The end of the log line about a text that is not JSON: its length, then the text in brackets,
// without the session and the battle token that a damaged answer may hold.
std::string describeRawData(std::string_view text, std::string_view padding = {});

}  // namespace apsis
