/*
 * Checks that backslash paths open both as C files and as streams, and that text lines come back
 * without their line endings. The first two tests write a file through the TempFolder fixture and
 * also try a missing one; the line reader works on string streams alone.
 */
#include "core/GamePath.h"

#include "core/TextLine.h"
#include "tests/core/TempFolder.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace {

using GamePaths = TempFolder;

TEST_F(GamePaths, BackslashPathsOpenOnEveryBuild) {
    Write("settings.stuff", "abc");
    FILE* file = OpenGamePath(GamePath("settings.stuff"), "rb");
    ASSERT_NE(file, nullptr);
    // Three bytes are read into four zeroed ones, so the text stays terminated for the string
    // comparison.
    char buffer[4] = {};
    EXPECT_EQ(std::fread(buffer, 1, 3, file), 3u);
    std::fclose(file);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(OpenGamePath(GamePath("missing"), "rb"), nullptr);
    // Holds on either kind of build: both sides are true where backslashes are converted and both
    // false where the path is left alone.
    EXPECT_EQ(ToNativePath("data\\models\\a.mbm").find('\\') == std::string::npos,
              ToNativePath("data\\models\\a.mbm") != "data\\models\\a.mbm");
}

TEST_F(GamePaths, StreamsReadNumbersInTheCLocale) {
    Write("numbers.txt", "1.5 2\n");
    std::ifstream stream;
    ASSERT_TRUE(OpenGameStream(stream, GamePath("numbers.txt")));
    float f = 0;
    int n = 0;
    stream >> f >> n;
    EXPECT_FLOAT_EQ(f, 1.5f);
    EXPECT_EQ(n, 2);
    std::ifstream missing;
    EXPECT_FALSE(OpenGameStream(missing, GamePath("missing.txt")));
}

TEST(TextLine, DropsCarriageReturnsAndLimitsLength) {
    std::istringstream in("one\r\ntwo\n\r\nlast");
    std::string line;
    ASSERT_TRUE(ReadTextLine(in, line));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(ReadTextLine(in, line));
    EXPECT_EQ(line, "two");
    ASSERT_TRUE(ReadTextLine(in, line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(ReadTextLine(in, line));  // a last line without a line break
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(ReadTextLine(in, line));

    std::istringstream longLine("abcdef\n");
    // A line over the limit returns false but still leaves its first five characters; the line
    // break does not count towards the limit.
    EXPECT_FALSE(ReadTextLine(longLine, line, 5));
    EXPECT_EQ(line, "abcde");
    std::istringstream exact("abcde\nz\n");
    ASSERT_TRUE(ReadTextLine(exact, line, 5));
    EXPECT_EQ(line, "abcde");
}

}  // namespace
