/*
 * Checks how the settings are loaded from and saved to settings.stuff, a file of ten 32-bit words
 * led by a version word. Each test works in a fresh user folder: it writes raw bytes built with
 * Words, loads them into the shared Settings::Values, and compares that record, flattened by
 * Record, with the expected words. The rest covers what happens when the file is missing, short,
 * too long, unreadable or of another version, and where it goes without a documents folder. The
 * shared record keeps its content between tests, so each one sets it before relying on it.
 */
#include "app/Settings.h"
#include "app/UserFolder.h"
#include "core/DataFault.h"
#include "tests/app/HostUserFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

namespace {

// Puts the low byte first whatever the machine's own order: 0x00280005 becomes the bytes 05 00 28
// 00.
std::string Words(std::initializer_list<uint32_t> words) {
    std::string bytes;
    for (uint32_t w : words)
        for (int b = 0; b < 4; ++b) bytes += static_cast<char>(w >> (8 * b));
    return bytes;
}

// Lists the fields in the order of the words in the file, so a record can be compared with what
// was passed to Words.
std::vector<uint32_t> Record() {
    const SettingsRecord& r = Settings::Values();
    return {r.version,       r.skyClouds,  r.value2, r.volumeTerrain, r.reflections,
            r.shaderQuality, r.postEffect, r.value7, r.value8,        r.difficulty};
}

// The version is 0 here because no file supplied one; a loaded file's version word shows up in the
// record even when its other words are not used.
const std::vector<uint32_t> Defaults = {0, 2, 1, 1, 1, 2, 1, 1, 1, 0};

struct LoadCase {
    const char* what;
    bool fileExists;
    std::string bytes;
    std::vector<uint32_t> expected;
};

TEST(Settings, LoadTakesTheFileOrTheDefaults) {
    // A word counts only when all 4 of its bytes are there: the two stray bytes after three whole
    // words are dropped, and word 3 keeps its default of 1. A shader quality of 7 is lowered to 3.
    const LoadCase cases[] = {
        {"a whole file of the current version",
         true,
         Words({0x00280005, 0, 7, 0, 5, 3, 0, 9, 10, 11}),
         {0x00280005, 0, 7, 0, 5, 3, 0, 9, 10, 11}},
        {"a shader quality beyond the tables is lowered to the highest",
         true,
         Words({0x00280005, 1, 1, 1, 1, 7, 1, 1, 1, 2}),
         {0x00280005, 1, 1, 1, 1, 3, 1, 1, 1, 2}},
        {"only the version word", true, Words({0x00280005}), {0x00280005, 2, 1, 1, 1, 2, 1, 1, 1, 0}},
        {"the file ends inside word 3",
         true,
         Words({0x00280005, 4, 4}) + "\x01\x02",
         {0x00280005, 4, 4, 1, 1, 2, 1, 1, 1, 0}},
        {"another version",
         true,
         Words({0x00290005, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         {0x00290005, 2, 1, 1, 1, 2, 1, 1, 1, 0}},
        {"an empty file", true, "", {0, 2, 1, 1, 1, 2, 1, 1, 1, 0}},
        {"no file", false, "", Defaults},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        HostUserFolder user;
        if (c.fileExists) user.Write("settings.stuff", c.bytes);
        // Clears what the case before left, so that any default found afterwards comes from Load.
        Settings::Values() = SettingsRecord{};
        Settings::Load();
        EXPECT_EQ(Record(), c.expected);
    }
}

TEST(Settings, SaveWritesFortyLittleEndianBytesWithTheCurrentVersion) {
    HostUserFolder user;
    // The version 1 held in memory must not reach the file, since Save writes the current one. The
    // four different bytes of 0x01020304 would show a wrong byte order.
    Settings::Values() = SettingsRecord{1, 0, 2, 0, 2, 1, 0, 5, 6, 0x01020304};
    Settings::Save();
    EXPECT_EQ(user.Read("settings.stuff"), Words({0x00280005, 0, 2, 0, 2, 1, 0, 5, 6, 0x01020304}));

    Settings::Values() = SettingsRecord{};
    Settings::Load();
    EXPECT_EQ(Record(), (std::vector<uint32_t>{0x00280005, 0, 2, 0, 2, 1, 0, 5, 6, 0x01020304}));
}

TEST(Settings, AFileThatCannotBeReadIsKeptAsideAndTheNextSaveWorks) {
    HostUserFolder user;
    // A folder in the file's place exists but cannot be read as a file; the folder inside it shows
    // that it was moved aside whole.
    std::filesystem::create_directories(user.File("settings.stuff") + "/inside");
    Settings::Values() = SettingsRecord{};
    Settings::Load();
    EXPECT_EQ(Record(), Defaults);
    EXPECT_TRUE(user.Exists("settings.stuff.bad/inside"));
    Settings::Save();
    // The record still has version 0 from the defaults, yet the file gets the current version.
    EXPECT_EQ(user.Read("settings.stuff"), Words({0x00280005, 2, 1, 1, 1, 2, 1, 1, 1, 0}));
}

// A newer game's settings must survive a run of this one: they are reported and kept aside, and
// the save at shutdown writes a file of the current version beside them.
TEST(Settings, AFileOfAnotherVersionIsReportedAndKeptAside) {
    HostUserFolder user;
    const std::string newer = Words({0x00290005, 0, 7, 0, 5, 3, 0, 9, 10, 11});
    user.Write("settings.stuff", newer);
    Settings::Values() = SettingsRecord{};
    Settings::Load();
    // The newer version word is kept in memory while the other nine words take their defaults.
    EXPECT_EQ(Record(), (std::vector<uint32_t>{0x00290005, 2, 1, 1, 1, 2, 1, 1, 1, 0}));
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(1, std::count(reported.begin(), reported.end(),
                            Settings::GetPath() +
                                ": the version word is 0x00290005, not 0x00280005; the defaults are used\n"));
    Settings::Save();
    EXPECT_EQ(user.Read("settings.stuff.bad"), newer);
    EXPECT_EQ(user.Read("settings.stuff"), Words({0x00280005, 2, 1, 1, 1, 2, 1, 1, 1, 0}));
}

// A file of the current version that is short would give 0 for the words it does not reach (shader
// quality 0 among them) and be saved so; a long one would be read whole without a word. Both are
// told, the short one's missing words take their defaults, and the save writes 40 bytes.
TEST(Settings, AShortOrLongFileOfTheCurrentVersionIsToldAndSavedWhole) {
    struct SizeCase {
        const char* what;
        std::string bytes;
        std::vector<uint32_t> expected;
        std::string told;
    };
    // 8 bytes are two whole words. 23 bytes are five words and 3 bytes of the sixth, so the 7
    // meant for the shader quality is dropped and its default of 2 stands.
    const SizeCase cases[] = {
        {"8 bytes",
         Words({0x00280005, 0}),
         {0x00280005, 0, 1, 1, 1, 2, 1, 1, 1, 0},
         "the file holds 8 bytes of 40; the words it does not reach whole take their defaults"},
        {"23 bytes",
         Words({0x00280005, 0, 3, 0, 0, 7}).substr(0, 23),
         {0x00280005, 0, 3, 0, 0, 2, 1, 1, 1, 0},
         "the file holds 23 bytes of 40; the words it does not reach whole take their defaults"},
        {"50 MB",
         Words({0x00280005, 0, 7, 0, 5, 3, 0, 9, 10, 11}) + std::string(50 << 20, '\x7f'),
         {0x00280005, 0, 7, 0, 5, 3, 0, 9, 10, 11},
         "the file is longer than 40 bytes; its first 40 are read, the rest is left"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        HostUserFolder user;
        user.Write("settings.stuff", c.bytes);
        Settings::Values() = SettingsRecord{};
        Settings::Load();
        EXPECT_EQ(Record(), c.expected);
        const std::vector<std::string> reported = ReportedDataFaults();
        // Exactly one match: the fault has to be told, and only once. The text differs from case
        // to case, so a report from an earlier case cannot be counted.
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(), Settings::GetPath() + ": " + c.told + "\n"));
        Settings::Save();
        const std::string written = user.Read("settings.stuff");
        ASSERT_EQ(written.size(), 40u);
        // Loading the saved file into a cleared record proves that the values came back from its
        // 40 bytes and were not left over in memory.
        Settings::Values() = SettingsRecord{};
        Settings::Load();
        EXPECT_EQ(Record(), c.expected) << "saved as read";
    }
}

TEST(Settings, SaveMakesTheUserFolderWhenItIsMissing) {
    HostUserFolder user;
    // Takes away the folder the fixture made, so Save has to create it before it can write.
    std::filesystem::remove_all(user.Folder());
    Settings::Reset();
    Settings::Save();
    EXPECT_EQ(user.Read("settings.stuff").size(), 40u);
}

TEST(Settings, WithoutADocumentsFolderTheFilesGoToUserdataUnderTheWorkingFolder) {
    HostUserFolder scratch;
    SetHostDocumentsFolder("");
    // The fallback path is relative, so the test moves into the scratch folder to keep userdata
    // out of the real working folder. The working folder belongs to the whole process and is put
    // back at the end.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(scratch.Documents().c_str()), 0);

    EXPECT_EQ(Settings::GetPath(), "userdata\\\\settings.stuff");
    // The folder is already there after GetPath, before anything has been saved.
    EXPECT_TRUE(std::filesystem::is_directory("userdata"));
    Settings::Reset();
    Settings::Save();
    // The game's path with backslashes and this one with a slash name the same file on the host.
    EXPECT_EQ(std::filesystem::file_size("userdata/settings.stuff"), 40u);

    ASSERT_EQ(chdir(previous), 0);
}

}  // namespace
