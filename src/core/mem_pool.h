// Local storage that survives restarts, as records of JSON values by domain ("effects", "tutor" ...).
// A domain is a file behind the host bridge in the desktop and mobile builds, and a shared object in a web
// page. Game code reaches it through IGameHost::hostGetPersistentValue and hostSetPersistentValue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"

namespace apsis {

// A domain as the browser keeps it.
struct SharedObject {
    std::string domain;
    Value data;

    // True for the stand-in that is given when the browser refuses storage.
    bool isPlaceholder() const;
};

class zunMemPool {
public:
    // `def` when the key is missing or holds null. Without a key, the domain's own record.
    static Value getPersistentValue(std::string_view domain, std::optional<std::string_view> key,
                                    const Value& def = {});

    // Writes through at once, unless the value is a text or number that reads the same as the stored one.
    static void setPersistentValue(std::string_view domain, std::string_view key, const Value& value);

    static SharedObject getSo(std::string_view domain);
    static void flushSo(const SharedObject& so);

    // Recycles lists: the pool hands out the list it was given last, emptied.
    static Value arrayFromPool();
    static void arrayToPool(Value list);

    // Forgets what has been read, as a restart does. Nothing stored is touched.
    static void reset();
};

}  // namespace apsis
