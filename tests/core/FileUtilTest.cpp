/*
 * Checks the splitting of backslash-separated path strings, then folder creation, whole-file
 * reads, file lengths and line reading on real files. The path table needs no disk. The other
 * tests use the TempFolder fixture: Write places a file under a relative name, and GamePath turns
 * such a name into the path given to the function under test. Missing files are tried beside
 * present ones and must give an empty result, zero or false.
 */
#include "core/FileUtil.h"

#include "tests/core/TempFolder.h"

#include <string>
#include <vector>

namespace {

// In each row directory keeps its trailing backslash, so directory followed by fileName gives path
// again; extension leaves out its dot.
struct PathCase {
    const char* path;
    const char* directory;
    const char* fileName;
    const char* extension;
    const char* stripped;
};

TEST(PathParts, Table) {
    const PathCase cases[] = {
        {"data\\models\\soldier.mbm", "data\\models\\", "soldier.mbm", "mbm", "data\\models\\soldier"},
        {"soldier.mbm", "", "soldier.mbm", "mbm", "soldier"},
        {"archive.tar.gz", "", "archive.tar.gz", "gz", "archive.tar"},
        {".history", "", ".history", "history", ""},
        {"gen\\terrain\\", "gen\\terrain\\", "", "", "gen\\terrain\\"},
        {"noextension", "", "noextension", "", "noextension"},
        {"", "", "", "", ""},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(GetDirectory(c.path), c.directory) << c.path;
        EXPECT_EQ(GetFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(GetExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(StripExtension(c.path), c.stripped) << c.path;
    }
}

using Files = TempFolder;

TEST_F(Files, CreateDirectoriesMakesEveryPrefixButTheLast) {
    // Without a trailing backslash the last part, "rar", counts as a file name and gets no folder.
    CreateDirectories(GamePath("gen\\data\\collision\\rar"));
    EXPECT_TRUE(Exists("gen"));
    EXPECT_TRUE(Exists("gen\\data"));
    EXPECT_TRUE(Exists("gen\\data\\collision"));
    EXPECT_FALSE(Exists("gen\\data\\collision\\rar"));
    CreateDirectories(GamePath("gen\\data\\other\\"));  // existing folders are ignored
    EXPECT_TRUE(Exists("gen\\data\\other"));
}

TEST_F(Files, ReadWholeFile) {
    Write("text.txt", "one\r\ntwo\n");
    EXPECT_EQ(ReadWholeFile(GamePath("text.txt"), false), "one\ntwo\n");
    EXPECT_EQ(ReadWholeFile(GamePath("text.txt"), true), "one\r\ntwo\n");
    // Each 2048-byte block is kept only up to its first zero byte.
    std::string blocks(2048, 'a');
    // The zero at index 10 drops the remaining 2037 bytes of the first block, but the second block
    // still adds "tail", so 14 of the 2052 bytes come back.
    blocks[10] = '\0';
    blocks += "tail";
    Write("zeros.bin", blocks);
    EXPECT_EQ(ReadWholeFile(GamePath("zeros.bin"), true), std::string(10, 'a') + "tail");
    EXPECT_EQ(ReadWholeFile(GamePath("missing.txt"), true), "");
    EXPECT_EQ(GetFileLength(GamePath("zeros.bin")), 2052);
    EXPECT_EQ(GetFileLength(GamePath("missing.txt")), 0);

    // The bytes left from where a reader stands, which it goes on reading from.
    FILE* file = OpenGamePath(GamePath("zeros.bin"), "rb");
    ASSERT_NE(file, nullptr);
    char head[4] = {};
    ASSERT_EQ(std::fread(head, 1, 4, file), 4u);
    // 2052 bytes less the 4 already read. The fgetc below would give EOF if measuring had left the
    // reader at the end.
    EXPECT_EQ(BytesLeftInFile(file), 2048u);
    EXPECT_EQ(std::fgetc(file), 'a');
    std::fclose(file);
}

TEST_F(Files, LineReaders) {
    Write("lines.txt", "first\r\n\r\nthird\n");
    std::vector<std::string> lines = {"kept"};
    ASSERT_TRUE(ReadFileLines(lines, GamePath("lines.txt")));
    EXPECT_EQ(lines, (std::vector<std::string>{"kept", "first"}));  // stops at the empty line
    EXPECT_FALSE(ReadFileLines(lines, GamePath("missing.txt")));

    // Unlike ReadFileLines, this replaces what the vector held, skips empty lines instead of
    // stopping, and leaves the vector empty for a missing file.
    ReadNonEmptyLines(lines, GamePath("lines.txt"));
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "third"}));
    ReadNonEmptyLines(lines, GamePath("missing.txt"));
    EXPECT_TRUE(lines.empty());
}

}  // namespace
