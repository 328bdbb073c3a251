// Searching, trimming, picking from and shuffling of lists. What makes sense for typed items comes both for
// a list in a Value and for a std::vector.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "base/value.h"

namespace apsis {

struct DsqContext;

class zunArrayUtil {
public:
    // The first item with the same text form as `value`, so 5 finds "5"; else -1. Null matches nothing.
    static int indexOf(const Value& arr, const Value& value);
    template <class T>
    static int indexOf(const std::vector<T>& arr, const Value& value) {
        return indexOf(Value::listOf(arr), value);
    }

    // For the first of `values` that `arr` holds: its position in `arr`, and its position in `values`.
    static std::optional<std::array<int, 2>> indexOfAny(const Value& arr, const Value& values);

    // The result of the first of the ranges [low, high, result] that holds the value; else null.
    static Value mapInt(int value, const Value& diapaz);

    // The items for which any clause of the condition holds, tested on the item or on that field of it.
    static Value selectByDsq(const Value& source, const Value& dsqObject, DsqContext* context = nullptr,
                             std::string_view using_sourceitem_field = {});

    // These extend the list, or a new one when given none, and give it. appendInp skips an item that
    // indexOf finds.
    static Value append(const Value& tarArray, const Value& item);
    static Value appendArray(const Value& tarArray, const Value& items);
    static Value appendInp(const Value& tarArray, const Value& item);
    template <class T>
    static void appendInp(std::vector<T>& tarArray, typename std::vector<T>::value_type item) {
        if (std::find(tarArray.begin(), tarArray.end(), item) == tarArray.end()) tarArray.push_back(item);
    }

    // 1 when there was such an item, else 0.
    static int removeByIndex(const Value& tarArray, int i);
    template <class T>
    static int removeByIndex(std::vector<T>& tarArray, int i) {
        if (i < 0 || i >= std::ssize(tarArray)) return 0;
        tarArray.erase(tarArray.begin() + i);
        return 1;
    }

    // A new list without the items that equal one of the texts or, unless `exact_match`, contain one.
    static Value removeBySubstrs(const Value& tarArray, const std::vector<std::string>& substrs,
                                 bool exact_match = true);

    // Keeps the first items. A negative size empties the list and gives false.
    static bool trimArrayRight(const Value& arr, int desiredSize);
    template <class T>
    static bool trimArrayRight(std::vector<T>& arr, int desiredSize) {
        if (std::ssize(arr) > desiredSize) arr.erase(arr.begin() + std::max(desiredSize, 0), arr.end());
        return desiredSize >= 0;
    }

    // Keeps the last items.
    static bool trimArrayLeft(const Value& arr, int desiredSize);
    template <class T>
    static bool trimArrayLeft(std::vector<T>& arr, int desiredSize) {
        if (std::ssize(arr) > desiredSize) arr.erase(arr.begin(), arr.end() - std::max(desiredSize, 0));
        return true;
    }

    // Flattens one level.
    static Value unfoldArrays(const Value& inArray);

    static Value clone(const Value& arr) { return extract(arr); }

    // Exactly `maxlen` items, or all the rest. Null and missing ones become `fillvalue`, else missing.
    static Value extract(const Value& arr, int from = 0, int maxlen = -1, const Value& fillvalue = {});

    // The item at `randomval` modulo the length, so a hash always picks the same one; a negative value is
    // drawn. An empty list gives null, or a default-made T.
    static Value randomArrayItem(const Value& arr, int randomval = -1);
    template <class T>
    static T randomArrayItem(const std::vector<T>& arr, int randomval = -1) {
        return arr.empty() ? T() : arr[pickIndex(arr.size(), {}, randomval)];
    }

    // The same with each item as likely as its whole weight. Without any weight, all are equally likely.
    static Value randomArrayItemWeighted(const Value& arr, const Value& arr_weights, int randomval = -1);
    template <class T>
    static T randomArrayItemWeighted(const std::vector<T>& arr, const std::vector<double>& arr_weights,
                                     int randomval = -1) {
        return arr.empty() ? T() : arr[pickIndex(arr.size(), arr_weights, randomval)];
    }

    // A shuffled copy.
    static Value getRandomized(const Value& inArray);
    template <class T>
    static std::vector<T> getRandomized(std::vector<T> inArray) {
        sharedRandom().shuffle(inArray);
        return inArray;
    }

    // A copy in an order that depends only on the seed and the length. Seed 0 gives a new order every time.
    static Value randomizeDx(const Value& inArray, int randomseed = -1);
    template <class T>
    static std::vector<T> randomizeDx(const std::vector<T>& inArray, int randomseed = -1) {
        std::vector<T> shuffled;
        for (const std::size_t i : seededOrder(inArray.size(), randomseed)) shuffled.push_back(inArray[i]);
        return shuffled;
    }

private:
    static std::size_t pickIndex(std::size_t count, const std::vector<double>& weights, int randomval);
    static std::vector<std::size_t> seededOrder(std::size_t count, int seed);
};

}  // namespace apsis
