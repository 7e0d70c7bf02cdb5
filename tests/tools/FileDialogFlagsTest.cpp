#include "core/FileDialogFlags.h"

#include <gtest/gtest.h>

// Saving must accept a name that does not exist yet; opening must not.
TEST(FileDialogFlagsTest, OnlyTheOpenDialogRequiresAnExistingFile) {
    EXPECT_EQ(FileDialogFlags::Open & FileDialogFlags::FileMustExist, FileDialogFlags::FileMustExist);
    EXPECT_EQ(FileDialogFlags::Save & FileDialogFlags::FileMustExist, 0u);
    EXPECT_EQ(FileDialogFlags::Open, 0x180Eu);
    EXPECT_EQ(FileDialogFlags::Save | FileDialogFlags::FileMustExist, FileDialogFlags::Open);
}
