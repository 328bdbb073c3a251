// Runs the files of scripts/. A line "// ---" begins a new script on a new interpreter. Comments say what a
// script must do: "// expect: " a line that it prints, "// error: " how the text of its failure begins.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/text.h"
#include "script/script_fixture.h"

namespace apsis {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(APSIS_SOURCE_DIR) / "tests/script/scripts";

std::vector<std::string> scriptNames() {
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(kFolder)) names.push_back(file.path().stem());
    return names;
}

std::vector<std::string> commentsAfter(std::string_view marker, std::string_view script) {
    std::vector<std::string> comments;
    for (const std::string& line : split(script, "\n")) {
        if (const auto at = line.find(marker); at != std::string::npos)
            comments.push_back(line.substr(at + marker.size()));
    }
    return comments;
}

using Scripts = testing::TestWithParam<std::string>;

TEST_P(Scripts, DoWhatTheirCommentsSay) {
    std::ostringstream file;
    file << std::ifstream(kFolder / (GetParam() + ".tavi")).rdbuf();

    for (const std::string& script : split(file.str(), "// ---\n")) {
        SCOPED_TRACE(script);
        ScriptFixture fixture;
        const std::string failure = fixture.failureOf(script);
        const std::vector<std::string> errors = commentsAfter("// error: ", script);
        const std::vector<std::string> expected = commentsAfter("// expect: ", script);

        ASSERT_FALSE(errors.empty() && expected.empty());
        EXPECT_EQ(fixture.printed, expected);
        if (errors.empty()) {
            EXPECT_EQ(failure, "");
        } else {
            EXPECT_THAT(failure, testing::StartsWith(errors.front()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tavi, Scripts, testing::ValuesIn(scriptNames()),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace apsis
