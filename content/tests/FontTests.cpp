/*
 * Checks the generated fonts by searching their raw bytes rather than parsing font tables: each
 * must start as TrueType, hold its own face name and hold neither of two DejaVu family names.
 */
#include "content/tests/ContentDir.h"

#include <gtest/gtest.h>

namespace content_tests {
namespace {

// GDI finds a font by the family name of its Windows name records (UTF-16 big-endian).
std::string Utf16BigEndian(const std::string& text) {
    // Putting a zero byte ahead of each char is right for ASCII only: "Ab" becomes 00 41 00 62.
    std::string out;
    for (char c : text) {
        out.push_back('\0');
        out.push_back(c);
    }
    return out;
}

TEST(Fonts, EachFileCarriesItsFaceAndNoOriginalFamilyName) {
    const struct {
        const char* gamePath;
        const char* face;
    } fonts[] = {
        {"data\\fonts\\font1.ttf", "VavadUvavu"},
        {"data\\fonts\\font2.ttf", "VavadUvavu"},
        {"data\\fonts\\Zuvozovaruv.TTF", "Zuvozovaruv"},
    };
    for (const auto& font : fonts) {
        const std::string bytes = ReadWhole(PathOf(font.gamePath));
        ASSERT_GT(bytes.size(), 10000u) << font.gamePath;
        // The length is passed because the literal starts with a zero byte; without it the string
        // would be empty and the comparison would fail.
        EXPECT_EQ(bytes.compare(0, 4, std::string("\0\1\0\0", 4)), 0) << font.gamePath << " is not a TrueType file";
        EXPECT_NE(bytes.find(Utf16BigEndian(font.face)), std::string::npos) << font.gamePath;
        EXPECT_EQ(bytes.find(Utf16BigEndian("DejaVu Sans")), std::string::npos) << font.gamePath;
        EXPECT_EQ(bytes.find(Utf16BigEndian("DejaVu Serif")), std::string::npos) << font.gamePath;
    }
    EXPECT_TRUE(std::filesystem::exists(PathOf("data\\fonts\\FONT-LICENCE.txt")));
}

}  // namespace
}  // namespace content_tests
