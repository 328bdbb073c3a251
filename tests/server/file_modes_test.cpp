// The records hold every player's letters, and nobody but the server's owner may read them.
#include <sys/stat.h>

#include "server/live_server.h"

namespace apsis::server {
namespace {

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

TEST(FileModes, TheRecordsTheirJournalAndTheirFolderAreTheOwners) {
    LiveServer server;
    server.join("kira");
    const std::filesystem::path database = server.database;
    EXPECT_EQ(modeOf(database.parent_path()), 0700u);
    for (const char* suffix : {"", "-wal"}) EXPECT_EQ(modeOf(server.database + suffix), 0600u) << suffix;

    server.process->end(SIGTERM);
    std::filesystem::permissions(database, std::filesystem::perms(0644));
    server.process.emplace(server.database);
    EXPECT_EQ(modeOf(database), 0600u) << "a file from before";
}

}  // namespace
}  // namespace apsis::server
