/*
 * Exchanges calls with the page's scripts: a name, JSON arguments and a block of bytes go out, and
 * a handle to a JSON reply comes back. `tryCall` does the whole exchange; `tryRun` drops its value
 * and `call` drops its error.
 */
#include "platform/web/browser.h"

#include <emscripten.h>

#include "base/json.h"

// clang-format off
EM_JS(int, bridge_call, (const char* name, const char* json, const char* bytes, int size), {
    return Module.bridge.call(UTF8ToString(name), UTF8ToString(json), HEAPU8.subarray(bytes, bytes + size));
});
EM_JS(int, bridge_size_of, (int handle), { return Module.bridge.sizeOf(handle); });
EM_JS(void, bridge_take, (int handle, char* destination), { HEAPU8.set(Module.bridge.take(handle), destination); });
// clang-format on

namespace apsis::browser {

Expected<Value> tryCall(const char* name, const Value::List& arguments, std::string_view bytes) {
    // The script sees `bytes` as a view of the program's memory, not a copy, so it must copy
    // whatever it keeps after the call.
    const int handle = bridge_call(name, toJson(Value::list(arguments)).c_str(), bytes.data(),
                                   static_cast<int>(bytes.size()));
    // The reply is itself collected by handle, like any other block of bytes.
    const std::optional<Value> reply = tryParseJson(takeBytes(handle));
    if (!reply) return Failure{"the page's answer cannot be read"};
    // An "error" key decides the outcome before "result" is looked at.
    if (reply->has("error")) return Failure{(*reply)["error"].toText()};
    return (*reply)["result"];
}

Expected<void> tryRun(const char* name, const Value::List& arguments, std::string_view bytes) {
    if (const Expected<Value> result = tryCall(name, arguments, bytes); !result)
        return Failure{result.error()};
    return {};
}

Value call(const char* name, const Value::List& arguments, std::string_view bytes) {
    const Expected<Value> result = tryCall(name, arguments, bytes);
    return result ? *result : Value();
}

std::string takeBytes(const Value& handle) {
    // The size is asked first, because the string must have its full length before `bridge_take`
    // writes into it.
    std::string bytes(bridge_size_of(handle.toInt()), '\0');
    bridge_take(handle.toInt(), bytes.data());
    return bytes;
}

}  // namespace apsis::browser
