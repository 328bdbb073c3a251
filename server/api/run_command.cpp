#include "server/api/run_command.h"

#include "server/refusal.h"
#include "server/world.h"

namespace apsis::server {

Value runCommand(World& world, const std::function<Value()>& handler) {
    try {
        Value answer;
        // A deep copy, since later commands of the batch may change the records that it shows.
        world.transactPart([&] { answer = handler().deepCopy(); });
        return answer.asRecord();
    } catch (const Refusal&) {
        throw;
    } catch (const std::exception& error) {
        world.report(error.what());
        throw Refusal(ErrorCode::kInternal, "internal error");
    }
}

}  // namespace apsis::server
