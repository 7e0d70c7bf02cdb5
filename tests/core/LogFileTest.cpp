/*
 * Checks that a log stays silent until Enable, starts its file afresh, falls back to another
 * folder and stops at a size cap. Enable takes the fallback folder and the cap in bytes, and must
 * come before the first write that is to be kept. Results are read back in binary from the
 * TempFolder fixture.
 */
#include "core/LogFile.h"
#include "core/FileUtil.h"

#include "tests/core/TempFolder.h"

#include <filesystem>
#include <string>

namespace {

using Log = TempFolder;

TEST_F(Log, WritesNothingUntilEnabled) {
    const std::string path = GamePath("_quiet.txt");
    LogFile log(path.c_str());
    log.Write("text");
    log.Printf("%d", 5);
    EXPECT_FALSE(std::filesystem::exists(ToNativePath(path)));
    // The game's own logs are enabled only by the program, never by a library or a test.
    ErrorLog.Write("error");
    StatLog.Write("stat");
    SoundLog.Write("sound");
    EXPECT_FALSE(std::filesystem::exists("_error.txt"));
    EXPECT_FALSE(std::filesystem::exists("_stat.txt"));
    EXPECT_FALSE(std::filesystem::exists("_sound.txt"));
}

TEST_F(Log, StartsTheFileAfreshEachRunAndAppendsWithinIt) {
    // The old text must be gone after the first write, while the second write must add to the
    // first.
    Write("_error.txt", "an old run's reasons\n");
    const std::string path = GamePath("_error.txt");
    LogFile log(path.c_str());
    log.Enable(GamePath("user"), 1024);
    log.Write("device: creation failed\n");
    log.Printf("%s %d of %d\n", "retry", 2, 3);
    EXPECT_EQ(ReadWholeFile(path, true), "device: creation failed\nretry 2 of 3\n");
}

TEST_F(Log, GoesToTheFallbackFolderWhenBesideTheProgramCannotBeWritten) {
    CreateDirectories(GamePath("user\\"));
    // The missing folder makes opening fail; only the file name is carried over to the fallback
    // folder.
    const std::string refused = GamePath("no such folder\\_error.txt");
    LogFile log(refused.c_str());
    log.Enable(GamePath("user"), 1024);
    log.Write("reason\n");
    EXPECT_FALSE(std::filesystem::exists(ToNativePath(refused)));
    EXPECT_EQ(ReadWholeFile(GamePath("user\\_error.txt"), true), "reason\n");
}

TEST_F(Log, NeverGrowsPastItsCap) {
    const std::string path = GamePath("_error.txt");
    LogFile log(path.c_str());
    log.Enable("", 100);
    const std::string line(30, 'x');
    // Each line takes 31 bytes, so three fill 93 of the 100 and the last 7 must come from a text
    // that is cut short.
    for (int i = 0; i < 10; ++i) log.Write((line + "\n").c_str());
    const std::string longer(500, 'y');
    log.Printf("%s", longer.c_str());
    const std::string written = ReadWholeFile(path, true);
    EXPECT_EQ(written.size(), 100u);
    EXPECT_EQ(written.substr(0, 31), line + "\n");
}

}  // namespace
