#include "core/global_events.h"

#include <map>
#include <memory>
#include <string>

#include "base/signal.h"
#include "core/mixins.h"

namespace apsis {

void installGlobalEvents() {
    using Events = std::map<std::string, Signal<std::string_view, const Value&>, std::less<>>;
    const auto events = std::make_shared<Events>();

    zunMixins::GLOBAL_SUBSCRIBE = [events](std::string_view event, GlobalListener listener) {
        return (*events)[std::string(event)].connect(std::move(listener));
    };
    zunMixins::GLOBAL_UNSUBSCRIBE = [events](std::string_view event, ListenerId id) {
        if (const auto found = events->find(event); found != events->end()) found->second.disconnect(id);
    };
    // The name and the data are the dispatcher's own, as a listener may destroy whatever the caller's are in.
    zunMixins::GLOBAL_BROADCAST = [events](std::string_view event, Value data) {
        if (const auto found = events->find(event); found != events->end()) {
            found->second.emit(found->first, data);
        }
    };
}

}  // namespace apsis
