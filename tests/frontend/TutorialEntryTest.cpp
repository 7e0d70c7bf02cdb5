/*
 * Checks that lesson numbers 1 to 4 on the command line become indices 0 to 3, and anything else
 * gives -1.
 */
#include "frontend/TutorialEntry.h"

#include <gtest/gtest.h>

namespace {

TEST(TutorialEntry, OnlyASwitchNamingALessonStartsIt) {
    // The 12 must be read whole; its first digit alone would start lesson 0.
    const std::pair<const char*, int> cases[] = {
        {"kexo-gl.exe", -1},
        {"kexo-gl.exe -tutorial 1", 0},
        {"\"C:\\kexo-gl.exe\" -tutorial 4 -other", 3},
        {"kexo-gl.exe -tutorial 0", -1},
        {"kexo-gl.exe -tutorial 5", -1},
        {"kexo-gl.exe -tutorial 12", -1},
        {"kexo-gl.exe -tutorial ", -1},
        {"kexo-gl.exe -tutorial x", -1},
    };
    for (const auto& [line, lesson] : cases) {
        EXPECT_EQ(lesson, TutorialFromCommandLine(line)) << line;
    }
}

}  // namespace
