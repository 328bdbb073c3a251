// The smallest helpers for loosely typed values: "is there anything?", "how much?", "or else this".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "base/value.h"

namespace apsis {

class zun {
public:
    // Null, missing, NaN, empty text or an empty list. Zero, false and an empty record are values.
    static bool isNone(const Value& value);

    // The items of a list, the UTF-16 units of a text, the keys of a record; otherwise 0.
    static int len(const Value& value);

    // The entries of a map of pointers that point to something.
    template <class Map, class = typename Map::mapped_type>
    static int len(const Map& dictionary) {
        int count = 0;
        for (const auto& entry : dictionary) count += entry.second ? 1 : 0;
        return count;
    }

    // The first value that is neither null nor missing, else null.
    static Value nonNull(std::initializer_list<Value> values);

    // `def` when the value is none. Otherwise the value: as a number when `def` is one (`def` again when it
    // does not read as one), as a text when `def` is one, else as it is.
    static Value coalesce(const Value& value, const Value& def = nullptr);

    // The same with typed results.
    static double coalesceN(const Value& value, double def = 0);
    static int coalesceI(const Value& value, int def = 0);
    static std::string coalesceS(const Value& value, std::string_view def = {});

    template <class T>
    static Ref<T> ref(T* object) {
        return Ref<T>(object);
    }
    template <class T>
    static Weak<T> weakref(T* object) {
        return Weak<T>(object);
    }
    template <class T>
    static Ref<T> unref(const Ref<T>& holder) {
        return holder;
    }
    template <class T>
    static Ref<T> unref(const Weak<T>& holder) {
        return holder.lock();
    }
};

}  // namespace apsis
