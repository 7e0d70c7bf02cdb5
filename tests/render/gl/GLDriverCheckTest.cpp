/*
 * Checks IsOldGLDriver against a table of vendor and version strings, null vendor included.
 */
#include "render/gl/GLDriverCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(GLDriverCheck, OnlyOldBuildsOfOneVendorAreReported) {
    struct Case {
        const char* vendor;
        const char* version;
        bool old;
    };
    // The third number decides: with 2.0 in front, 5645 still counts as old and 5646 does not. The
    // vendor matches in either case, but "AT" is too short.
    const Case cases[] = {
        {"ATI Technologies Inc.", "2.0.5620 WinXP Release", true},
        {"ATI Technologies Inc.", "2.0.5646 WinXP Release", false},
        {"ati", "1.5.4000", true},
        {"Ati", "2.0.5645.1", true},
        {"ATI Technologies Inc.", "2.0", false},  // only two numbers
        {"ATI Technologies Inc.", "2.0 5620", false},
        {"NVIDIA Corporation", "2.0.5620", false},
        {"AT", "2.0.5620", false},
        {"Mesa/X.org", "4.5 (Compatibility Profile) Mesa 22.3.6", false},
        {nullptr, "2.0.5620", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOldGLDriver(c.vendor, c.version), c.old) << (c.vendor ? c.vendor : "null") << " " << c.version;
}

}  // namespace
