#include "support/driver/tutorials.h"

#include "base/json.h"
#include "core/mem_pool.h"
#include "core/number_util.h"
#include "platform/bundle.h"
#include "platform/platform.h"

namespace apsis {

// A page's flag is named for the key of its text.
void markTutorialsAsRead() {
    const Value flags = zunMemPool::getPersistentValue("tutor", std::nullopt);
    for (const std::string& key : parseJson(platform().bundle().read("strings.json").value()).keys()) {
        for (const std::string& id : {key, key.substr(0, key.find(':')), "WIKIb:" + key}) {
            flags.set("x" + std::to_string(zunNumberUtil::crc16(id)), -1);
        }
    }
}

}  // namespace apsis
