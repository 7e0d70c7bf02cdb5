/*
 * Checks, with the real Documents folder of the current user, that the settings path is built from
 * it, then saves a record there and loads it back.
 */
#include "app/Settings.h"
#include "app/UserFolder.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace {

std::string DocumentsFolder() {
    char path[MAX_PATH] = {};
    EXPECT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)));
    return path;
}

TEST(SettingsOnWindows, TheFileLiesInVezirizoInTheDocumentsFolder) {
    const std::string folder = DocumentsFolder() + "\\Vezirizo";
    EXPECT_EQ(GetUserFolder("Vezirizo"), folder);
    EXPECT_EQ(Settings::GetPath(), folder + "\\settings.stuff");

    Settings::Load();
    Settings::Values().difficulty = 2;
    Settings::Save();
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExA(Settings::GetPath().c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.nFileSizeLow, 40u);

    // The record in memory is replaced first, so the checks below look at what Load brings in and
    // not at what was assigned before Save.
    Settings::Values() = SettingsRecord{};
    Settings::Load();
    EXPECT_EQ(Settings::Values().version, Settings::CurrentVersion());
    EXPECT_EQ(Settings::Values().difficulty, 2u);
}

}  // namespace
