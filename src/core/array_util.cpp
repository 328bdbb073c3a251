/*
 * Works on lists held in a Value: appending, removing and trimming change the caller's list in
 * place, while the filters, unfolding and extraction build new ones. Where a list is to be
 * changed, listOrNew puts an empty one in place of anything else. Random picks end in pickIndex
 * and seeded shuffles in seededOrder, which the Value and the std::vector forms share, so both
 * agree on the outcome for the same number.
 */
#include "core/array_util.h"

#include <numeric>

#include "base/number.h"
#include "base/text.h"
#include "core/number_util.h"
#include "core/object_util.h"
#include "core/zun.h"

namespace apsis {
namespace {

// Bounds only the numbers pickIndex draws itself; a caller's own randomval may be larger.
constexpr int kLargestDraw = 100000;

Value listOrNew(const Value& list) {
    return list.isList() ? list : Value::list();
}

template <class Predicate>
Value selectIf(const Value& source, Predicate accepts) {
    Value selected = Value::list();
    for (const Value& item : source.items()) {
        if (accepts(item)) selected.push(item);
    }
    return selected;
}

}  // namespace

int zunArrayUtil::indexOf(const Value& arr, const Value& value) {
    if (value.isNil()) return -1;
    const std::string text = value.toText();
    const Value::List& items = arr.items();
    const auto found = std::find_if(items.begin(), items.end(), [&](const Value& item) {
        // Nulls are ruled out first, so that a null item cannot match through its text form.
        return !item.isNil() && item.toText() == text;
    });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

std::optional<std::array<int, 2>> zunArrayUtil::indexOfAny(const Value& arr, const Value& values) {
    // The order of the values decides, not that of arr: arr [a, b, c] with values [c, a] gives {2,
    // 0}.
    for (int i = 0; i < std::ssize(values.items()); ++i) {
        if (const int position = indexOf(arr, values[i]); position >= 0) return std::array{position, i};
    }
    return std::nullopt;
}

Value zunArrayUtil::mapInt(int value, const Value& diapaz) {
    for (const Value& range : diapaz.items()) {
        // Both ends belong to the range and the first match wins: 10 in [0, 10, x], [10, 20, y]
        // gives x.
        if (range[0].toNumber() <= value && value <= range[1].toNumber()) return range[2];
    }
    return nullptr;
}

Value zunArrayUtil::selectByDsq(const Value& source, const Value& dsqObject, DsqContext* context,
                                std::string_view using_sourceitem_field) {
    return selectIf(source, [&](const Value& item) {
        const Value tested = using_sourceitem_field.empty() ? item : item[using_sourceitem_field];
        return zunObjectUtil::testIfDsqValidForAnyClause(tested, dsqObject, context);
    });
}

// A caller that passes no list must take the returned one, as nothing else refers to the new list.
Value zunArrayUtil::append(const Value& tarArray, const Value& item) {
    Value list = listOrNew(tarArray);
    list.push(item);
    return list;
}

Value zunArrayUtil::appendArray(const Value& tarArray, const Value& items) {
    Value list = listOrNew(tarArray);
    // A copy, since a list may be appended to itself.
    for (const Value& item : Value::List(items.items())) list.push(item);
    return list;
}

Value zunArrayUtil::appendInp(const Value& tarArray, const Value& item) {
    // indexOf never finds null, so a null item is added even when the list already has one.
    return indexOf(tarArray, item) < 0 ? append(tarArray, item) : tarArray;
}

int zunArrayUtil::removeByIndex(const Value& tarArray, int i) {
    // Without a list this works on an empty temporary, where no index is in range, and gives 0.
    return removeByIndex(*listOrNew(tarArray).mutableItems(), i);
}

Value zunArrayUtil::removeBySubstrs(const Value& tarArray, const std::vector<std::string>& substrs,
                                    bool exact_match) {
    return selectIf(tarArray, [&](const Value& item) {
        return std::none_of(substrs.begin(), substrs.end(), [&](const std::string& text) {
            // In the search for substrings, items that are not text are kept.
            return exact_match ? item.looseEquals(text) : item.isText() && contains(item.text(), text);
        });
    });
}

bool zunArrayUtil::trimArrayRight(const Value& arr, int desiredSize) {
    return trimArrayRight(*listOrNew(arr).mutableItems(), desiredSize);
}

bool zunArrayUtil::trimArrayLeft(const Value& arr, int desiredSize) {
    return trimArrayLeft(*listOrNew(arr).mutableItems(), desiredSize);
}

Value zunArrayUtil::unfoldArrays(const Value& inArray) {
    Value unfolded = Value::list();
    for (const Value& item : inArray.items()) {
        if (item.isList()) {
            // The target is already a list and grows in place, so the result can be ignored. [1,
            // [2, [3]]] becomes [1, 2, [3]].
            appendArray(unfolded, item);
        } else {
            unfolded.push(item);
        }
    }
    return unfolded;
}

Value zunArrayUtil::extract(const Value& arr, int from, int maxlen, const Value& fillvalue) {
    // A start beyond the end makes this negative, and the result is then empty.
    const int count = maxlen < 0 ? static_cast<int>(arr.items().size()) - from : maxlen;
    const Value filler = fillvalue.valueOr({});
    Value part = Value::list();
    // [1, 2, 3] from 2 with maxlen 3 and fill value 0 gives [3, 0, 0].
    for (int i = 0; i < count; ++i) part.push(arr[from + i].valueOr(filler));
    return part;
}

Value zunArrayUtil::randomArrayItem(const Value& arr, int randomval) {
    return randomArrayItemWeighted(arr, Value(), randomval);
}

Value zunArrayUtil::randomArrayItemWeighted(const Value& arr, const Value& arr_weights, int randomval) {
    if (arr.items().empty()) return nullptr;
    std::vector<double> weights;
    for (const Value& weight : arr_weights.items()) weights.push_back(zun::coalesceN(weight));
    return randomArrayItemWeighted(arr.items(), weights, randomval);
}

Value zunArrayUtil::getRandomized(const Value& inArray) {
    return inArray.items().empty() ? inArray : Value::list(getRandomized(inArray.items()));
}

Value zunArrayUtil::randomizeDx(const Value& inArray, int randomseed) {
    return Value::list(randomizeDx(inArray.items(), randomseed));
}

// Needs a count above 0, because the unweighted pick divides by it. Weights {1, 0, 3} give the
// sums 1, 1, 4; randomval 5 makes the target 5 % 4 + 1 = 2, which the third item is the first to
// reach.
std::size_t zunArrayUtil::pickIndex(std::size_t count, const std::vector<double>& weights, int randomval) {
    if (randomval < 0) randomval = zunNumberUtil::randomInteger(0, kLargestDraw);

    std::vector<int> sums;
    int total = 0;
    // Surplus weights are ignored. Items beyond the last weight get no sum, so they are picked
    // only when the total is not positive.
    for (std::size_t i = 0; i < std::min(count, weights.size()); ++i) {
        total = toInt(total + weights[i]);
        sums.push_back(total);
    }
    if (total <= 0) return static_cast<std::size_t>(randomval) % count;

    const int target = randomval % total + 1;
    // The last sum equals the total, so the search succeeds. An item of weight 0 repeats the sum
    // before it and is never the first to reach the target.
    const auto reached = std::find_if(sums.begin(), sums.end(), [target](int sum) { return sum >= target; });
    return static_cast<std::size_t>(reached - sums.begin());
}

std::vector<std::size_t> zunArrayUtil::seededOrder(std::size_t count, int seed) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    int decision = 0;
    for (int left = static_cast<int>(count); left > 1; --left) {
        // Shuffles from the back: with 4 slots left, a draw of 0.6 swaps slots 3 and 2. The draw
        // has to stay below 1 to keep the index in range, and the rising decision number gives
        // each step its own draw.
        std::swap(order[left - 1], order[toInt(zunNumberUtil::randomDxf(1, seed, ++decision) * left)]);
    }
    return order;
}

}  // namespace apsis
