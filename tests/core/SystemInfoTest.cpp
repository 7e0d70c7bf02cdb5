/*
 * Checks how an operating system version is turned into a class number, first from a table and
 * then for the machine running the test.
 */
#include "core/SystemInfo.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    unsigned major, minor;
    bool windows9x;
    int versionClass;
};

// The flag matters: 4.0 gives 3 with it and 2 without. Unlisted 9x versions such as 4.5 give 0.
TEST(SystemInfo, VersionClassTable) {
    const VersionCase cases[] = {
        {3, 51, false, 1}, {4, 0, true, 3},  {4, 0, false, 2}, {4, 10, true, 4},  {4, 89, true, 4},
        {4, 90, true, 5},  {4, 5, true, 0},  {4, 95, true, 0}, {5, 0, false, 6},  {5, 1, false, 7},
        {5, 2, false, 8},  {5, 3, false, 9}, {6, 0, false, 9}, {10, 0, false, 9},
    };
    for (const VersionCase& c : cases) {
        EXPECT_EQ(ClassifyOsVersion(c.major, c.minor, c.windows9x), c.versionClass) << c.major << "." << c.minor;
    }
    // The result depends on the machine, so only its range can be checked.
    const int running = GetOsVersionClass();
    EXPECT_GE(running, 0);
    EXPECT_LE(running, 9);
}

}  // namespace
