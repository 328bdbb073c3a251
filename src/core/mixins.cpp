/*
 * Turns the error and statistics structs into records that hold just the fields that were given.
 * Both conversions pass their full list of fields to one helper, which drops the values that count
 * as none. A plain flag has no such value of its own, so it is first mapped to true or null.
 */
#include "core/mixins.h"

#include <initializer_list>

#include "core/zun.h"

namespace apsis {
namespace {

Value recordOfGiven(std::initializer_list<Value::Entry> fields) {
    Value record = Value::record();
    for (const Value::Entry& field : fields) {
        if (!zun::isNone(field.second)) record.set(field.first, field.second);
    }
    return record;
}

// With null for false, an unset flag is left out of the record instead of appearing as false.
Value whenSet(bool flag) {
    return flag ? Value(true) : Value();
}

}  // namespace

// admin_warn does not go through whenSet, because its false has a meaning apart from not being
// given. help_action is a function and is left out.
Value FatalRecord::toValue() const {
    return recordOfGiven({{"admin_warn", admin_warn},
                          {"antispam", antispam},
                          {"debug_info", debug_info},
                          {"debug_logs", debug_logs},
                          {"error_code", error_code},
                          {"error_event", error_event},
                          {"error_message", error_message},
                          {"exception", exception},
                          {"help_label", help_label},
                          {"message", message},
                          {"silent", whenSet(silent)},
                          {"stvorki", whenSet(stvorki)}});
}

// Numbers are held as Value, so null can mean "not given" and no number has to be reserved for
// that.
Value StatHitRecord::toValue() const {
    return recordOfGiven({{"abtest", abtest},
                          {"dimension1", dimension1},
                          {"dimension2", dimension2},
                          {"dimension3", dimension3},
                          {"event_action", event_action},
                          {"event_category", event_category},
                          {"event_int", event_int},
                          {"event_label", event_label},
                          {"manual", whenSet(manual)},
                          {"metric1", metric1},
                          {"metric2", metric2},
                          {"metric3", metric3},
                          {"page", page},
                          {"user_session", user_session},
                          {"zzz_page", zzz_page}});
}

}  // namespace apsis
