// The records hold every player's letters, and nobody but the server's owner may read them.
#include <sys/stat.h>

#include "platform/files.h"
#include "server/live_server.h"

namespace apsis::server {
namespace {

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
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

// The secrets' key made every proof of a device or a browser that the database holds: without the file,
// none of those players could log in again, so the server says so and does not start.
TEST(FileModes, TheSecretsAreTheOwnersAndTheServerDoesNotStartOverProofsWithoutThem) {
    LiveServer server;
    Form form = {{"uid", "c1t1"}, {"host_id", "HEXLUME"}};
    const Value first =
        json(exchange(server.port(), {.is_post = true, .target = "/device/", .body = form.encode()}).body);
    ASSERT_TRUE(first.has("credential"));
    const std::filesystem::path secrets =
        std::filesystem::path(server.database).replace_extension(".secrets");
    server.process->end(SIGTERM);
    std::filesystem::permissions(secrets, std::filesystem::perms(0644));
    server.process.emplace(server.database);
    EXPECT_EQ(modeOf(secrets), 0600u) << "a file from before";

    server.process->end(SIGTERM);
    const Value whole = json(*readWholeFile(secrets));
    std::filesystem::remove(secrets);
    server.process.emplace(server.database);
    EXPECT_THAT(server.process->first_line,
                testing::HasSubstr("server.secrets: the server's secrets are missing"));
    EXPECT_EQ(server.process->end(0), EXIT_FAILURE);
    EXPECT_FALSE(std::filesystem::exists(secrets));

    // A file that has lost the key alone is as lost.
    const Value lacking = whole.deepCopy();
    lacking.erase("proof_key");
    ASSERT_TRUE(replaceFile(secrets, toJson(lacking)));
    server.process.emplace(server.database);
    EXPECT_THAT(server.process->first_line,
                testing::HasSubstr("server.secrets: the server's secrets lack \"proof_key\""));
    EXPECT_EQ(server.process->end(0), EXIT_FAILURE);
    EXPECT_EQ(*readWholeFile(secrets), toJson(lacking));

    ASSERT_TRUE(replaceFile(secrets, toJson(whole)));
    server.process.emplace(server.database);
    form.set("credential", first["credential"].text());
    EXPECT_TRUE(
        json(exchange(server.port(), {.is_post = true, .target = "/device/", .body = form.encode()}).body)
            .has("session"))
        << "the device's proof holds with the file put back";
}

}  // namespace
}  // namespace apsis::server
