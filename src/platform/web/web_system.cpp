/*
 * Reports what the browser tells about the machine, measures the program's heap and opens
 * addresses. The facts are fetched once, in the constructor, and memory is measured anew at each
 * call.
 */
#include "platform/web/web_system.h"

#include <malloc.h>

#include "platform/web/browser.h"

namespace apsis {

WebSystem::WebSystem() {
    const Value facts = browser::call("system.describe");
    capabilities_ = {.setting = Setting::kWeb,
                     .os = facts["os"].textOr(),
                     .runtime_version = facts["agent"].textOr(),
                     .manufacturer = facts["vendor"].textOr()};
    for (const Value& language : facts["languages"].items())
        capabilities_.languages.push_back(language.toText());
    // The list is never left empty: without any language from the browser it becomes {"en"}.
    if (capabilities_.languages.empty()) capabilities_.languages = {"en"};
}

MemoryStats WebSystem::memoryStats() const {
    const struct mallinfo heap = mallinfo();
    // Counts only the C heap: bytes in use, bytes obtained for the heap, and free bytes inside it.
    return {.total_bytes = static_cast<std::size_t>(heap.uordblks),
            .private_bytes = static_cast<std::size_t>(heap.arena),
            .free_bytes = static_cast<std::size_t>(heap.fordblks)};
}

// A page opens in a tab or is refused at once; the browser tells nothing later.
Expected<void> WebSystem::openAddress(const std::string& url, std::function<void()>) {
    return browser::tryRun("system.open", {url});
}

}  // namespace apsis
