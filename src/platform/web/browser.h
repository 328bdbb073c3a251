// The bridge to this backend's other half, the scripts in js/. Calls and events cross it as JSON, with at
// most one block of bytes beside each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"
#include "platform/expected.h"

namespace apsis::browser {

// Calls "service.method" with the arguments and then the bytes. What the script throws is a failure.
Expected<Value> tryCall(const char* name, const Value::List& arguments = {}, std::string_view bytes = {});
// `tryCall` for a call whose only answer is whether it succeeded.
Expected<void> tryRun(const char* name, const Value::List& arguments = {}, std::string_view bytes = {});
// For calls that cannot fail, or whose failure changes nothing; it gives missing.
Value call(const char* name, const Value::List& arguments = {}, std::string_view bytes = {});

// Bytes come back as a handle inside a result or an event. This collects them, once.
std::string takeBytes(const Value& handle);

}  // namespace apsis::browser
