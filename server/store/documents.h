// Shared records (clans, ladders, tournament pools) by kind and key. Like players, they are changed in
// place and written back when the transaction commits. An empty record is one that does not exist.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/value.h"

namespace apsis::server {

class Database;

class Documents {
public:
    explicit Documents(Database& database) : database_(database) {}

    Value open(std::string_view kind, std::string_view key);
    // Of the documents that were there when the transaction began, in order.
    std::vector<std::string> keys(std::string_view kind);
    // Whether any document of the kind, as the last commit left them, has the field.
    bool anyHas(std::string_view kind, std::string_view field);

    // The journal keeps the latest reports and notifications for the operator to read.
    void appendToJournal(std::string_view kind, const Value& record);
    // Oldest first.
    std::vector<Value> journal(std::string_view kind);

    void writeBack();
    void forget() { loaded_.clear(); }

private:
    struct Loaded {
        Value record;
        std::string stored;
    };

    Database& database_;
    std::map<std::pair<std::string, std::string>, Loaded> loaded_;
};

}  // namespace apsis::server
