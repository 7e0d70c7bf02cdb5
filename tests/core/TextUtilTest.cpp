/*
 * Checks the string, character, bit and number helpers with fixed inputs and exact expected
 * results. The tests share no state, so each can be read alone. Much of what they pin is behaviour
 * at the edges: empty input, bytes of 128 and above, zero, and malformed hex.
 */
#include "core/TextUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    const char* text;
    const char* delimiters;
    std::vector<std::string> pieces;
};

TEST(TextUtil, SplitStringTable) {
    const SplitCase cases[] = {
        {"a b c", " ", {"a", "b", "c"}},
        {"  a  b ", " ", {"a", "b"}},
        {"a,\t;b", ",;\t", {"a", "b"}},
        {"", " ", {}},
        {",,,", ",", {}},
        {"whole", ",", {"whole"}},
    };
    for (const SplitCase& c : cases) {
        // Starts non-empty so the comparison also shows that old contents are replaced, not
        // appended to, even when the text yields no pieces.
        std::vector<std::string> pieces = {"stale"};
        SplitString(c.text, pieces, c.delimiters);
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST(TextUtil, CharactersAndCase) {
    EXPECT_EQ(ToLower("Data\\Models\\SOLDIER.MBM \xC4"), "data\\models\\soldier.mbm \xC4");
    EXPECT_TRUE(IsPrintable(' '));
    EXPECT_TRUE(IsPrintable('~'));
    EXPECT_FALSE(IsPrintable('\x7F'));
    EXPECT_FALSE(IsPrintable('\n'));
    EXPECT_FALSE(IsPrintable('\xE9'));
    EXPECT_TRUE(IsLetter('a'));
    EXPECT_TRUE(IsLetter('Z'));
    EXPECT_FALSE(IsLetter('5'));
    EXPECT_FALSE(IsLetter('\xE9'));

    std::string log = "12:00:01\tSoundManager::Init()";
    StripThroughControlChar(log);
    EXPECT_EQ(log, "SoundManager::Init()");
    // Split in two because a \x escape takes every hex digit that follows, and c and d are hex
    // digits.
    std::string accented = "ab\xE9"
                           "cd";
    StripThroughControlChar(accented);  // bytes of 128 and above count as control characters
    EXPECT_EQ(accented, "cd");
    std::string plain = "nothing to strip";
    StripThroughControlChar(plain);
    EXPECT_EQ(plain, "nothing to strip");
}

TEST(TextUtil, Bits) {
    EXPECT_EQ(CountBits(0), 0);
    EXPECT_EQ(CountBits(0xFFFFFFFFu), 32);
    EXPECT_EQ(CountBits(0x80000001u), 2);
    EXPECT_EQ(CountBits(64), 1);
    EXPECT_EQ(HighestBit(0), -1);
    EXPECT_EQ(HighestBit(1), 0);
    EXPECT_EQ(HighestBit(0x80000000u), 31);
    // Bits are numbered from 0: 0xF0 sets bits 4 to 7.
    EXPECT_EQ(HighestBit(0x00F0u), 7);
}

TEST(TextUtil, Numbers) {
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(FloatToString(3.0f), "3.");
    EXPECT_EQ(FloatToString(0.5f), "0.5");
    EXPECT_EQ(FloatToString(-2.25f), "-2.25");
    EXPECT_EQ(FloatToString(1234567.0f), "1234567.");
    EXPECT_EQ(FloatToString(1e10f), "1.e+10");
    // The nearest float is about 1.00000002004e20; ten digits give 1.000000020, and the trailing
    // zero is dropped.
    EXPECT_EQ(FloatToString(1e20f), "1.00000002e+20");
    EXPECT_EQ(FloatToString(0.1f), "0.1000000015");  // ten significant digits of the float
    EXPECT_EQ(ParseHex("0xFF"), 255u);
    EXPECT_EQ(ParseHex("0x1aB"), 0x1ABu);
    EXPECT_EQ(ParseHex("#$ff00ff00"), 0xFF00FF00u);
    EXPECT_EQ(ParseHex("0x1g2"), 0x102u);  // a foreign character counts as a 0 digit
    EXPECT_EQ(ParseHex("0x"), 0u);
    // The first two characters are taken as a prefix, so a lone digit has no value.
    EXPECT_EQ(ParseHex("7"), 0u);
}

}  // namespace
