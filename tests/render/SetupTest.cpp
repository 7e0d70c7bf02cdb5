/*
 * Checks that validation refuses a null record and accepts a zeroed one.
 */
#include "render/Graphics.h"

#include <gtest/gtest.h>

namespace {

TEST(Setup, ValidationRejectsOnlyAMissingRecord) {
    // Starts non-empty to show that the message is replaced, not appended to.
    std::string message = "left over";
    EXPECT_FALSE(Graphics::ValidateSetup(nullptr, message));
    EXPECT_EQ(message, "Invalid pointer passed for Setup struct.");
    const ::Setup setup{};
    EXPECT_TRUE(Graphics::ValidateSetup(&setup, message));
    EXPECT_EQ(message, "");
}

}  // namespace
