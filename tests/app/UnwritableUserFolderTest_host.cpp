#include "app/DebugPane.h"
#include "app/Profiles.h"
#include "app/Settings.h"
#include "core/DataFault.h"
#include "tests/app/HostUserFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

bool Reported(const std::string& path, const std::string& reason) {
    const std::vector<std::string> reported = ReportedDataFaults();
    return std::count(reported.begin(), reported.end(), path + ": " + reason + "\n") == 1;
}

// The player's saves at the end of a campaign page and at shutdown, with the user folder taken by a
// file of the same name: nothing can be written, and the error log says which file was lost.
TEST(UnwritableUserFolder, EverySaveThatFailsIsReportedWithItsFile) {
    HostUserFolder user;
    std::filesystem::remove_all(user.Folder());
    std::ofstream(user.Folder()) << "not a folder";

    Profiles::List().clear();
    ASSERT_TRUE(Profiles::Add("Kai"));
    Profiles::Save();
    Settings::Reset();
    Settings::Save();
    DebugPane::Create();
    DebugPane::Destroy();
    Profiles::List().clear();

    const std::string lost = "the file cannot be written; it keeps what it held and this save is lost";
    EXPECT_TRUE(Reported(Profiles::GetPath(), lost));
    EXPECT_TRUE(Reported(Settings::GetPath(), lost));
    EXPECT_TRUE(Reported(Settings::GetPath().substr(0, Settings::GetPath().rfind('\\')) + "\\dpane.history", lost));
}

}  // namespace
