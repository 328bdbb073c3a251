// Records. The conditions are in object_conditions.cpp.
#include "core/object_util.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/json.h"
#include "base/number.h"
#include "base/text.h"
#include "core/mixins.h"

namespace apsis {
namespace {

constexpr double kThousandths = 1000;

// Whether a later record fills this value in or displaces it, rather than being ignored.
bool yieldsToRecord(const Value& value) {
    return value.isRecord() || value.isText() || value.isNumber() || value.isBoolean();
}

// Writes one value recursively. The output has to be the same for equal content, so keys are
// sorted and numbers are brought to a fixed precision.
class StableWriter {
public:
    std::string write(const Value& value) {
        switch (value.kind()) {
            case Value::Kind::Missing:
            case Value::Kind::Null: return "null";
            case Value::Kind::Number:
                // Rounds toward positive infinity: 2.0001 becomes 2.001, while -1.0005 becomes -1.
                return numberToText(std::ceil(value.toNumber() * kThousandths) / kThousandths);
            case Value::Kind::Boolean:
            // Without quotes, the text "1" and the number 1 come out alike.
            case Value::Kind::Text: return value.toText();
            case Value::Kind::List: return "[" + writeMembers(value) + "]";
            case Value::Kind::Record: return "{" + writeMembers(value) + "}";
            case Value::Kind::Object: return "{}";
            // A function is written as an empty text, but still takes its place between the
            // commas.
            case Value::Kind::Function: break;
        }
        return {};
    }

private:
    // A collection that is met inside itself is written as an empty one.
    std::string writeMembers(const Value& collection) {
        // Only the collections now being written are in open_. One that appears twice side by side
        // is therefore written in full both times.
        if (std::find(open_.begin(), open_.end(), collection.identity()) != open_.end()) return {};
        open_.push_back(collection.identity());

        std::vector<std::string> members;
        for (const Value& item : collection.items()) members.push_back(write(item));
        std::vector<std::string> keys = collection.keys();
        // Makes the text independent of the order in which the keys were set.
        std::sort(keys.begin(), keys.end(), less16);
        for (const std::string& key : keys) members.push_back(key + ":" + write(collection[key]));

        open_.pop_back();
        return join(members, ",");
    }

    // The path from the outermost collection to the current one, compared by identity and not by
    // content.
    std::vector<const void*> open_;
};

// Takes one step of jsonpathGet. A step that does not suit the value logs its index and gives
// null; a plain lookup that finds nothing logs no warning here.
Value takeStep(const Value& from, const Value& step, std::size_t step_index) {
    const auto misfit = [step_index](std::string_view reason) -> Value {
        zunMixins::WARN(fmt::format("jsonpathGet: {}", reason), step_index);
        return nullptr;
    };
    if (step.isNumber()) return from.isList() ? from[step.toText()] : misfit("error-index");
    if (step.isText()) return from.isRecord() || from.isList() ? from[step.text()] : misfit("error-key");
    if (!step.isList()) return misfit("error-unknown");
    if (!from.isList()) return misfit("error-keyval-unknown");

    const std::string key = step[0].toText();
    for (const Value& item : from.items()) {
        // The comparison is loose, and the first match in list order wins. Items that are not
        // records are passed over.
        if (item.isRecord() && item[key].looseEquals(step[1])) return item;
    }
    return misfit("error-keyval");
}

}  // namespace

// Merging {a: 1, b: {x: 1}} with {a: 2, b: {x: 5, y: 6}} gives {a: 1, b: {x: 1, y: 6}}.
Value zunObjectUtil::merged(const Value::List& objs) {
    Value result = Value::record();
    for (const Value& source : objs) {
        for (const auto& [key, later] : source.entries()) {
            const Value earlier = result[key];
            if (earlier.isNil()) {
                result.set(key, later);
            } else if (later.isRecord() && yieldsToRecord(earlier)) {
                // The recursion collects into a new record, so neither source is written to. An
                // earlier list is not replaced by a later record.
                result.set(key, merged({earlier, later}));
            }
        }
    }
    return result;
}

Value zunObjectUtil::cloneObjectShallow(const Value& obj, Value objTo, bool objToOnlyIfNull) {
    if (objTo.isNil()) objTo = Value::record();
    for (const auto& [key, value] : obj.entries()) {
        // With objToOnlyIfNull, a key that is present but null counts as free and is filled.
        if (!objToOnlyIfNull || objTo[key].isNil()) objTo.set(key, value);
    }
    return objTo;
}

Value zunObjectUtil::cloneObjectDeeply(const Value& obj) {
    return obj.deepCopy();
}

std::vector<std::string> zunObjectUtil::getKeys(const Value& obj, std::string_view byPrefix,
                                                std::string_view byInstring) {
    std::vector<std::string> keys = obj.keys();
    std::erase_if(keys, [&](const std::string& key) {
        // A key has to pass both filters; the default empty prefix passes every key.
        return !key.starts_with(byPrefix) || !contains(key, byInstring);
    });
    return keys;
}

void zunObjectUtil::swapFields(Value obj1, Value obj2, std::string_view fld) {
    // Held here because the next line overwrites the field.
    const Value first = obj1[fld];
    obj1.set(fld, obj2[fld]);
    obj2.set(fld, first);
}

std::string zunObjectUtil::stableRepr(const Value& obj) {
    return StableWriter().write(obj);
}

std::string zunObjectUtil::toJSON(const Value& obj, bool humanreadable) {
    return toJson(obj, humanreadable ? 1 : 0);
}

Value zunObjectUtil::fromJSON(std::string_view jsonstr, const Value& def) {
    try {
        return parseJson(jsonstr);
    } catch (const JsonError& error) {
        // Null means that no default was given, so a caller cannot ask for null as the fallback.
        // The rethrow keeps the original error.
        if (def.isNil()) throw;
        zunMixins::LOG(fmt::format("JSON parsing failed, error={}", error.what()));
        return def;
    }
}

// An empty list of steps gives the holder itself. The steps [["id", 7], "name"] pick the record
// with id 7 from a list and give its name.
Value zunObjectUtil::jsonpathGet(const Value& holder_object, const Value& jsonpath_steps) {
    Value current = holder_object;
    for (std::size_t i = 0; i < jsonpath_steps.size(); ++i) {
        current = takeStep(current, jsonpath_steps[i], i);
        // Stops at the first dead end, so the remaining steps do not warn about a null, and turns
        // a missing value into null.
        if (current.isNil()) return nullptr;
    }
    return current;
}

}  // namespace apsis
