#include "core/SectionReader.h"

#include "core/TextLine.h"
#include "tests/core/TempFolder.h"

#include <climits>
#include <string>
#include <vector>

namespace {

using SectionReader = TempFolder;

const char* const kLevel = "Terrain\r\n"
                           "Count 2\r\n"
                           "name\theight\r\n"
                           "hill\t5\r\n"
                           "dale\t-3\r\n"
                           "Trees\n"
                           "Count\t12\n"
                           "kind x y\n"
                           "oak 1 2\n";

TEST_F(SectionReader, FindsSectionsAndReadsTheirCounts) {
    Write("level.txt", kLevel);
    std::ifstream stream;
    ASSERT_TRUE(OpenGameStream(stream, GamePath("level.txt")));

    int count = -1;
    ASSERT_TRUE(FindLine(stream, "Trees"));
    ReadIntValue(stream, count);
    EXPECT_EQ(count, 12);
    std::string record;
    ASSERT_TRUE(ReadTextLine(stream, record));
    EXPECT_EQ(record, "oak 1 2");

    // Sections are found from the start whatever the position, with Windows line ends too.
    ASSERT_TRUE(FindLine(stream, "Terrain"));
    ASSERT_TRUE(ReadTextLine(stream, record));
    EXPECT_EQ(record, "Terrain");  // left at the start of the matching line
    ASSERT_TRUE(FindLine(stream, "Terrain"));
    ReadIntValue(stream, count);
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(ReadTextLine(stream, record));
    EXPECT_EQ(record, "hill\t5");
}

TEST_F(SectionReader, MatchesWholeLinesExactly) {
    Write("level.txt", kLevel);
    std::ifstream stream;
    ASSERT_TRUE(OpenGameStream(stream, GamePath("level.txt")));
    EXPECT_TRUE(FindLine(stream, "hill\t5"));
    EXPECT_FALSE(FindLine(stream, "trees"));
}

TEST_F(SectionReader, AMissingSectionLeavesLaterSearchesWorking) {
    Write("level.txt", kLevel);
    std::ifstream stream;
    ASSERT_TRUE(OpenGameStream(stream, GamePath("level.txt")));
    EXPECT_FALSE(FindLine(stream, "Goals"));
    EXPECT_TRUE(FindLine(stream, "Terrain"));
    int count = -1;
    ReadIntValue(stream, count);
    EXPECT_EQ(count, 2);

    std::ifstream closed;
    EXPECT_FALSE(FindLine(closed, "Terrain"));
}

// A line longer than a row (a note, a mistaken paste) names no section and hides none after it.
TEST_F(SectionReader, LongLinesArePassedOver) {
    Write("long.txt", std::string(511, 'x') + "\nA\n" + std::string(600, 'y') + "\nB\n" + std::string(1200, 'z'));
    std::ifstream stream;
    ASSERT_TRUE(OpenGameStream(stream, GamePath("long.txt")));
    EXPECT_TRUE(FindLine(stream, "A"));
    EXPECT_TRUE(FindLine(stream, "B"));
    std::string record;
    ASSERT_TRUE(ReadTextLine(stream, record));
    EXPECT_EQ(record, "B");
    EXPECT_FALSE(FindLine(stream, "C"));  // a long last line ends the search at the end of the file
    EXPECT_TRUE(FindLine(stream, "A"));
}

struct CountCase {
    const char* name;
    const char* line;
    int value;
    bool failed;
    bool whole;  // the line holds a whole number within int and nothing more
};

TEST_F(SectionReader, CountLineTable) {
    const CountCase cases[] = {
        {"tab", "Count\t7", 7, false, true},
        {"two spaces: atoi skips the second", "Count  42", 42, false, true},
        {"negative", "n -5", -5, false, true},
        {"nothing after the key", "Count", 0, false, false},
        {"19 characters", "Count   00000000042", 42, false, true},
        // A longer line fails the stream; its first 19 characters still give the value.
        {"20 characters", "Count   000000000427", 42, true, false},
        {"no number", "cnt: abc", 0, false, false},
        {"no space after the key", "cnt:8", 0, false, false},
        {"text after the number", "cnt: 8 rows", 8, false, false},
        {"blanks after the number", "cnt: 8 \t", 8, false, true},
        // Beyond int the value is held at its bounds, not wrapped.
        {"beyond int", "cnt: 4294967298", INT_MAX, false, false},
        {"below int", "cnt: -4294967298", INT_MIN, false, false},
        {"int's least", "cnt: -2147483648", INT_MIN, false, true},
    };
    for (const CountCase& c : cases) {
        Write("count.txt", std::string("Section\n") + c.line + "\nheader\nrecord\n");
        std::ifstream stream;
        ASSERT_TRUE(OpenGameStream(stream, GamePath("count.txt")));
        int value = -1;
        EXPECT_EQ(ReadIntValue(stream, value), c.whole) << c.name;
        EXPECT_EQ(stream.fail(), c.failed) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
        if (!c.failed) {
            std::string record;
            ASSERT_TRUE(ReadTextLine(stream, record)) << c.name;
            EXPECT_EQ(record, "record") << c.name;
        }
    }
}

// The one-pass index finds what the search from the start finds, line for line: first matches,
// Windows and lone line ends, a name repeated, a last line without its end, and names past a line
// too long to be one.
TEST_F(SectionReader, TheIndexFindsWhatEachSearchFinds) {
    const std::string longLine(512, 'x');
    const std::string files[] = {
        kLevel,
        "Trees\nTerrain\nTrees\nTerrain",
        "\r\nTerrain\r\r\nTrees\r\n",
        "Terrain \nTerrai\nterrain\n\nTrees",
        "Terrain\n" + longLine + "\nTrees\n",
        longLine + longLine + "\nTerrain\n" + longLine,
        std::string(511, 'y') + "\nTrees\n",
        "",
    };
    const std::vector<std::string> names = {"Terrain", "Trees", "Waters"};
    for (const std::string& file : files) {
        SCOPED_TRACE(file.substr(0, 40));
        Write("level.txt", file);
        std::ifstream stream;
        ASSERT_TRUE(OpenGameStream(stream, GamePath("level.txt")));
        const SectionIndex index(stream, names);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            int line = 0;
            const bool indexed = index.Seek(stream, name, line);
            const std::streamoff indexedAt = indexed ? static_cast<std::streamoff>(stream.tellg()) : -1;
            ASSERT_EQ(indexed, FindLine(stream, name));
            if (!indexed) continue;
            EXPECT_EQ(indexedAt, static_cast<std::streamoff>(stream.tellg()));
            EXPECT_EQ(line, LineOfStreamPosition(stream));
        }
    }
}

// A name written twice is known by the line of its second writing, which no search reaches.
TEST_F(SectionReader, TheIndexKnowsANameWrittenTwice) {
    Write("level.txt", "Trees\nTerrain\n" + std::string(600, 'x') + "\nTrees\nTrees\n");
    std::ifstream stream;
    ASSERT_TRUE(OpenGameStream(stream, GamePath("level.txt")));
    const SectionIndex index(stream, {"Terrain", "Trees", "Waters"});
    EXPECT_EQ(index.RepeatLine("Trees"), 4);
    EXPECT_EQ(index.RepeatLine("Terrain"), 0);
    EXPECT_EQ(index.RepeatLine("Waters"), 0);
}

}  // namespace
