/*
 * Checks that the version class is 9 and that an answer set once is returned by both Open and Save
 * until another replaces it, without a user choosing a file.
 */
#include "core/FileDialog.h"
#include "core/FileDialogAnswer.h"
#include "core/SystemInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(HostStandIns, VersionClassAndDialogs) {
    EXPECT_EQ(GetOsVersionClass(), 9);
    SetFileDialogAnswer("data\\levels\\level1.txt");
    EXPECT_EQ(FileDialog::Open(nullptr, "*.txt", "Levels", "Open level"), "data\\levels\\level1.txt");
    EXPECT_EQ(FileDialog::Save(nullptr, "*.txt", "Levels", "Save level"), "data\\levels\\level1.txt");
    SetFileDialogAnswer("");
    EXPECT_EQ(FileDialog::Open(nullptr, "*.txt", "Levels", "Open level"), "");
}

}  // namespace
