/*
 * Exercises saving, reading and setting aside of user files inside a temporary folder, looking at
 * what is on disk after each call. The tests steer failures in two ways: they install a writer
 * that stops half-way, or they put a folder where a file is expected. UserFile is used through
 * static calls, so an installed writer stays in force until it is replaced, and the teardown puts
 * the usual one back.
 */
#include "core/UserFile.h"

#include "tests/core/TempFolder.h"

#include <filesystem>
#include <iterator>

namespace {

class UserFileTest : public TempFolder {
protected:
    // Resets the writer even when a test ends before its own reset, so that a failing writer
    // cannot spoil the tests that run after it.
    void TearDown() override {
        UserFile::SetWriter(nullptr);
        TempFolder::TearDown();
    }

    // Reads in binary, so line ends and null bytes come back as they are on disk. A missing file
    // gives an empty string just as an empty file does, so absence is checked with Present
    // instead.
    std::string Contents(const std::string& relative) const {
        std::ifstream in(ToNativePath(GamePath(relative)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Present(const std::string& relative) const {
        return std::filesystem::exists(ToNativePath(GamePath(relative)));
    }
};

// A write stopped half-way, as by a full disk or the program ending: once reported, once not.
bool WriteHalfAndFail(const std::string& path, const std::string& bytes) {
    // The stream is a temporary and closes at the end of the statement, so the half is on disk
    // before the function returns. Of the 36 bytes the test below writes, 18 land.
    std::ofstream(ToNativePath(path), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    return false;
}
// Claims success for half a file, so Write cannot rely on the writer's answer alone to find out
// that the bytes are incomplete.
bool WriteHalfUnnoticed(const std::string& path, const std::string& bytes) {
    WriteHalfAndFail(path, bytes);
    return true;
}

TEST_F(UserFileTest, WritesReplaceTheFileWholeAndLeaveNothingBeside) {
    std::string bytes;
    EXPECT_EQ(UserFile::Read(GamePath("a.prof"), bytes), UserFile::ReadResult::Missing);
    // The length of 8 carries the null byte and what follows it; built from the literal alone the
    // string would end after "old". Being longer than "new", it would also show through if the
    // next write did not replace the file whole.
    ASSERT_TRUE(UserFile::Write(GamePath("a.prof"), std::string("old\0data", 8)));
    ASSERT_TRUE(UserFile::Write(GamePath("a.prof"), "new"));
    EXPECT_EQ(UserFile::Read(GamePath("a.prof"), bytes), UserFile::ReadResult::Read);
    EXPECT_EQ(bytes, "new");
    EXPECT_FALSE(Present("a.prof.tmp"));

    ASSERT_TRUE(UserFile::Write(GamePath("deeper\\folder\\b.stuff"), "made with its folders"));
    EXPECT_EQ(Contents("deeper\\folder\\b.stuff"), "made with its folders");
}

TEST_F(UserFileTest, AnInterruptedWriteLeavesTheOldFile) {
    for (UserFile::Writer failing : {&WriteHalfAndFail, &WriteHalfUnnoticed}) {
        ASSERT_TRUE(UserFile::Write(GamePath("p.prof"), "what the player has"));
        UserFile::SetWriter(failing);
        EXPECT_FALSE(UserFile::Write(GamePath("p.prof"), "a longer file that never lands whole"));
        EXPECT_EQ(Contents("p.prof"), "what the player has");
        EXPECT_FALSE(Present("p.prof.tmp"));
        // The next round begins by saving a good file, and so does the check after the loop; both
        // need a writer that works.
        UserFile::SetWriter(nullptr);
    }
    // What an interrupted run left beside the file does not stop the next save.
    Write("p.prof.tmp", "left over");
    ASSERT_TRUE(UserFile::Write(GamePath("p.prof"), "saved"));
    EXPECT_EQ(Contents("p.prof"), "saved");
}

TEST_F(UserFileTest, TextDropsTheByteOrderMarkAndCarriageReturns) {
    Write("h.history", "\xEF\xBB\xBFone\r\ntwo\r\n");
    std::string text;
    EXPECT_EQ(UserFile::ReadText(GamePath("h.history"), text), UserFile::ReadResult::Read);
    EXPECT_EQ(text, "one\ntwo\n");
    // Lone carriage returns end lines too, so a file saved with them keeps its lines.
    Write("m.history", "one\rtwo\r\rthree");
    EXPECT_EQ(UserFile::ReadText(GamePath("m.history"), text), UserFile::ReadResult::Read);
    // A return followed by a newline is one line end, but two returns in a row are two, so the
    // empty line between "two" and "three" survives.
    EXPECT_EQ(text, "one\ntwo\n\nthree");

    ASSERT_TRUE(UserFile::WriteText(GamePath("h.history"), "three\nfour\n"));
    EXPECT_EQ(UserFile::ReadText(GamePath("h.history"), text), UserFile::ReadResult::Read);
    EXPECT_EQ(text, "three\nfour\n");
}

TEST_F(UserFileTest, AFileThatCannotBeReadIsKeptAside) {
    // A folder where the file should be cannot be read as a file.
    std::filesystem::create_directories(ToNativePath(GamePath("s.stuff\\inner")));
    // Starts out filled to show that a failed read empties the buffer rather than leaving old
    // bytes for the caller to take as the file's.
    std::string bytes = "stale";
    EXPECT_EQ(UserFile::Read(GamePath("s.stuff"), bytes), UserFile::ReadResult::KeptAside);
    EXPECT_EQ(bytes, "");
    EXPECT_TRUE(Exists("s.stuff.bad\\inner"));
    // Moving the folder away has freed the name, so the write can go ahead.
    ASSERT_TRUE(UserFile::Write(GamePath("s.stuff"), "saving goes on"));
    EXPECT_EQ(Contents("s.stuff"), "saving goes on");
}

// Every damaged copy is kept, up to a bound: a second damage must not destroy the first copy, which
// may be the player's only real progress.
TEST_F(UserFileTest, EachFileKeptAsideTakesTheNextFreeNameUpToABound) {
    Write("t.stuff.bad", "oldest");
    // The plain .bad name is taken, so copy 2 goes to .bad2, copy 3 to .bad3 and so on. The loop
    // runs two past the bound: with a bound of 5, copies 5, 6 and 7 would all end at .bad5, and
    // only copy 7 would remain there.
    for (int i = 2; i <= UserFile::MostKeptAside + 2; ++i) {
        Write("t.stuff", "copy " + std::to_string(i));
        ASSERT_TRUE(UserFile::KeepAside(GamePath("t.stuff")));
        EXPECT_FALSE(Present("t.stuff"));
    }
    EXPECT_EQ(Contents("t.stuff.bad"), "oldest");
    // Stops before the last name, the only one whose copy gets replaced.
    for (int i = 2; i < UserFile::MostKeptAside; ++i) {
        EXPECT_EQ(Contents("t.stuff.bad" + std::to_string(i)), "copy " + std::to_string(i));
    }
    const std::string last = "t.stuff.bad" + std::to_string(UserFile::MostKeptAside);
    EXPECT_EQ(Contents(last), "copy " + std::to_string(UserFile::MostKeptAside + 2));
    EXPECT_FALSE(Present("t.stuff.bad" + std::to_string(UserFile::MostKeptAside + 1)));
}

TEST_F(UserFileTest, AFileThatCanBeNeitherReadNorKeptAsideIsNeverWritten) {
    std::filesystem::create_directories(ToNativePath(GamePath("l.lvl\\inner")));
    for (int slot = 1; slot <= UserFile::MostKeptAside; ++slot) {
        // Each folder gets something inside because a rename may replace an empty folder, which
        // would leave a way to keep the file aside after all.
        std::filesystem::create_directories(ToNativePath(GamePath(UserFile::KeptAsidePath("l.lvl", slot) + "\\inner")));
    }
    std::string bytes;
    // The result is KeptAside even though the folder could not be moved, as the next check shows,
    // so this answer does not prove that the name is free.
    EXPECT_EQ(UserFile::Read(GamePath("l.lvl"), bytes), UserFile::ReadResult::KeptAside);
    EXPECT_TRUE(Exists("l.lvl\\inner"));
    // With the folder gone nothing stands in the way at that name, so the refusal below cannot
    // come from the target itself.
    std::filesystem::remove_all(ToNativePath(GamePath("l.lvl")));
    EXPECT_FALSE(UserFile::Write(GamePath("l.lvl"), "would replace what could not be read"));
    EXPECT_FALSE(Present("l.lvl"));
}

}  // namespace
