/*
 * Checks that line numbers in shader compiler logs are moved back by the length of the text placed
 * before the shader.
 */
#include <gtest/gtest.h>

#include "render/gl/GLShaderLog.h"

namespace {

TEST(GLShaderLog, LineNumbersCountFromTheShaderFilesOwnFirstLine) {
    const std::string prefix = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n";
    const int delta = -(CountNewlines(prefix) + 1);
    EXPECT_EQ(CountNewlines(prefix), 10);
    struct Case {
        const char* log;
        const char* shifted;
    };
    // Runs of spaces shrink to one, blank lines vanish, and each remaining line ends with a
    // newline.
    const Case cases[] = {
        {"(12) : error C0000: syntax error", "(1) : error C0000: syntax error\n"},
        {"ERROR: 0:12: 'foo' : undeclared", "ERROR: 0:1: 'foo' : undeclared\n"},
        {"ERROR:  0:14:   two  spaces", "ERROR: 0:3: two spaces\n"},
        {"WARNING: nothing here", "WARNING: nothing here\n"},
        {"alone", "alone\n"},
        {"(12)", "(0)\n"},
        {"ERROR: 0:12: a\n\nERROR: 0:20: b\n", "ERROR: 0:1: a\nERROR: 0:9: b\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShaderLog::ShiftLineNumbers(c.log, delta), c.shifted) << c.log;
    EXPECT_EQ(ShaderLog::ShiftLineNumbers("", delta), "");
}

}  // namespace
