#include "core/mem_pool.h"

#include <fmt/format.h>

#include <map>
#include <vector>

#include "base/json.h"
#include "core/configs.h"
#include "core/interfaces.h"
#include "core/mixins.h"
#include "core/process_flags.h"
#include "core/zun.h"
#include "platform/platform.h"
#include "platform/storage.h"

namespace apsis {
namespace {

constexpr std::string_view kPlaceholderMark = "_fake";
constexpr std::string_view kOpenFailureLogged = "f2142";

// The transparent comparison lets find take a string_view without building a string.
std::map<std::string, Value, std::less<>> domains;
std::vector<Value> pooled_lists;

std::string fileName(std::string_view domain) {
    return fmt::format("{}.js", domain);
}

// Stored data that is not a record is read as an empty domain, which the next write replaces.
Value asDomain(const Value& stored) {
    return stored.isRecord() ? stored : Value::record();
}

Value readDomain(std::string_view domain) {
    if (!zunConfigs::IS_STANDALONE) {
        const SharedObject so = zunMemPool::getSo(domain);
        return so.isPlaceholder() ? Value::record() : so.data;
    }
    return asDomain(zunMixins::HOST_BRIDGE2JS->loadJsFile(fileName(domain)));
}

Value domainRecord(std::string_view domain) {
    if (const auto found = domains.find(domain); found != domains.end()) return found->second;
    return domains.emplace(domain, readDomain(domain)).first->second;
}

void writeToSharedObject(std::string_view domain, std::string_view key, const Value& value) {
    // Opened anew, so that what another tab has stored meanwhile is kept.
    const SharedObject so = zunMemPool::getSo(domain);
    if (so.isPlaceholder()) {
        zunMixins::LOG(fmt::format("setPersistentValue: ignored, error, domain={}", domain));
        return;
    }
    // Just this key is carried over, since the other keys in the cached record may be older than
    // the stored ones.
    so.data.set(key, value);
    zunMemPool::flushSo(so);
}

}  // namespace

bool SharedObject::isPlaceholder() const {
    return data[kPlaceholderMark].truthy();
}

Value zunMemPool::getPersistentValue(std::string_view domain, std::optional<std::string_view> key,
                                     const Value& def) {
    const Value record = domainRecord(domain);
    return key ? record[*key].valueOr(def) : record;
}

void zunMemPool::setPersistentValue(std::string_view domain, std::string_view key, const Value& value) {
    const Value record = domainRecord(domain);
    const bool is_plain = value.isText() || value.isNumber();
    // Compared as text, so writing the number 5 over a stored "5" changes nothing and the stored
    // type remains. Other kinds, such as records and lists, are written even when equal.
    if (is_plain && zun::coalesceS(value) == zun::coalesceS(record[key])) return;

    record.set(key, value);
    if (zunConfigs::IS_STANDALONE) {
        // A file is rewritten whole from the cached record, while a shared object gets the one key
        // merged in.
        zunMixins::HOST_BRIDGE2JS->saveJsFile(fileName(domain), record);
    } else {
        writeToSharedObject(domain, key, value);
    }
}

SharedObject zunMemPool::getSo(std::string_view domain) {
    const Expected<std::string> text = platform().storage().openSharedObject(domain);
    if (!text) {
        if (firstTimeInProcess(kOpenFailureLogged)) {
            zunMixins::LOG("zunMemPool: FATAL ERROR: 2134, Can not create shared object; error=" +
                           text.error());
        }
        return {std::string(domain), Value::record({{std::string(kPlaceholderMark), true}})};
    }
    // Empty text, unreadable JSON and JSON that is not a record all end up as an empty record.
    return {std::string(domain), asDomain(text->empty() ? Value() : tryParseJson(*text).value_or(Value()))};
}

void zunMemPool::flushSo(const SharedObject& so) {
    if (!so.data.isRecord() || so.isPlaceholder()) return;
    if (const auto flushed = platform().storage().flushSharedObject(so.domain, toJson(so.data)); !flushed) {
        zunMixins::LOG("zunMemPool: FATAL ERROR: 2130, Can not flush shared object; error=" +
                       flushed.error());
    }
}

Value zunMemPool::arrayFromPool() {
    if (pooled_lists.empty()) return Value::list();
    Value list = std::move(pooled_lists.back());
    pooled_lists.pop_back();
    return list;
}

void zunMemPool::arrayToPool(Value list) {
    if (!list.isList()) return;
    // Emptied on return, so the pool does not keep old items alive while the list waits.
    list.mutableItems()->clear();
    pooled_lists.push_back(std::move(list));
}

void zunMemPool::reset() {
    // The next access to a domain reads its storage again. Pooled lists are kept.
    domains.clear();
}

}  // namespace apsis
