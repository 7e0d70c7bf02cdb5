#include "content/Generators.h"
#include "content/Output.h"
#include "content/tests/ContentDir.h"

#include <gtest/gtest.h>

namespace content_tests {
namespace {

// Generating again, alone and in another order than the full run's threads did, gives the same
// bytes as the full run: assets depend on the fixed seed and their own names only.
TEST(Reproducibility, AFamilyGeneratedAloneMatchesTheFullRunByteForByte) {
    // Beside the fixture's folder: each build tree has its own, so parallel builds do not collide.
    const std::filesystem::path folder = std::filesystem::absolute(ContentDir()).parent_path() / "repro-data";
    std::filesystem::remove_all(folder);
    content::Output output(folder);
    content::GenerateAnimations(output);
    content::GenerateSoldiers(output);
    content::GenerateVoices(output);
    content::GenerateTerrain(output);
    ASSERT_TRUE(output.Failures().empty());
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), folder);
        EXPECT_EQ(ReadWhole(entry.path()), ReadWhole(ContentDir() / relative)) << relative;
        ++compared;
    }
    EXPECT_EQ(compared, output.FileCount());
    EXPECT_GT(compared, 30);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace content_tests
