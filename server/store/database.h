// SQLite, with statements that are literals and values that are always bound.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace apsis::server {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Database {
public:
    // Only a literal converts to this, so no outside text can become part of a statement.
    struct Sql {
        consteval Sql(const char* literal) : text(literal) {}
        const char* text;
    };
    using Parameter = std::variant<std::int64_t, std::string>;
    using Parameters = std::initializer_list<Parameter>;

    // Opens or creates a file, or ":memory:". Throws for a file that is damaged, is not ours or is in use
    // by another server, and leaves it as it is.
    explicit Database(const std::string& path);

    // Runs a statement and gives the first column of its rows.
    std::vector<std::string> run(Sql sql, Parameters parameters = {});
    // Harmless when SQLite has rolled back by itself.
    void rollBack() noexcept;
    // False once SQLite has rolled back by itself, as it does after some failures: what follows would be
    // written outside the transaction.
    bool isInTransaction() const;

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    void checkFile();
    sqlite3_stmt* prepared(Sql sql);
    [[noreturn]] void fail() const;

    std::string path_;
    std::unique_ptr<sqlite3, Closer> connection_;
    std::map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> statements_;
};

}  // namespace apsis::server
