#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/json.h"

namespace apsis {
namespace {

// The cases of JSONTestSuite, written by other tools: every y_ one is read and every n_ one refused.
TEST(JsonSuite, ReadsWhatOtherToolsWriteAndRefusesWhatIsNotJson) {
    const std::filesystem::path folder = APSIS_JSON_SUITE_DIR "/cases";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "./run test puts the suite in " << folder;
    int read = 0, refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        const bool accepted = tryParseJson(text).has_value();
        EXPECT_EQ(accepted, name.starts_with("y_")) << name;
        ++(name.starts_with("y_") ? read : refused);
    }
    EXPECT_GE(read, 90);
    EXPECT_GE(refused, 180);
}

}  // namespace
}  // namespace apsis
