#include "content/Output.h"
#include "content/tests/ContentDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace content_tests {
namespace {

// A second run of the generator writes only the files whose bytes changed, so that the game folder
// staged from them is not copied again for nothing.
TEST(Output, WritesOnlyTheFilesWhoseBytesChanged) {
    const std::filesystem::path folder = std::filesystem::absolute(ContentDir()).parent_path() / "output-data";
    std::filesystem::remove_all(folder);
    const std::filesystem::path text = folder / "menu" / "kept.txt";
    const std::filesystem::path made = folder / "made.bin";
    {
        content::Output first(folder);
        ASSERT_TRUE(first.WriteText("data\\menu\\kept.txt", "same"));
        EXPECT_EQ(1, first.WrittenCount());
    }
    const auto earlier = std::filesystem::last_write_time(text) - std::chrono::hours(24);
    std::filesystem::last_write_time(text, earlier);

    content::Output second(folder);
    ASSERT_TRUE(second.WriteText("data\\menu\\kept.txt", "same"));
    EXPECT_EQ(earlier, std::filesystem::last_write_time(text)) << "the same bytes were written again";
    ASSERT_TRUE(second.WriteBytes("data\\menu\\kept.txt", {'n', 'e', 'w'}));
    EXPECT_EQ("new", ReadWhole(text));
    // A tool's file is taken as an asset the same way, and goes.
    std::ofstream(made, std::ios::binary) << "new";
    ASSERT_TRUE(second.TakeFile("data\\menu\\kept.txt", made));
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_EQ(1, second.WrittenCount());
    EXPECT_EQ(3, second.FileCount());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace content_tests
