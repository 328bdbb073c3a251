// The index of the names that others read, by kind ("nick", "clan") and by what a reader sees of them, so
// that a name that somebody holds is found without reading every record. It is written in the
// transaction that changes the name, and made anew at the first start under other rules for keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace apsis::server {

class Database;

class Names {
public:
    // Throws when the database cannot be read.
    explicit Names(Database& database);

    // Who holds a name that a reader cannot tell from this one, as the current transaction leaves them.
    std::vector<std::string> holders(std::string_view kind, std::string_view name);
    // An empty name is none: the holder lets its old one go.
    void hold(std::string_view kind, const std::string& holder, std::string_view name);
    // Every holder that the index knows of.
    std::vector<std::string> indexed(std::string_view kind);

private:
    Database& database_;
};

}  // namespace apsis::server
