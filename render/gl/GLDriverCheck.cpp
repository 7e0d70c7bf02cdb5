/*
 * Judges a driver by its vendor and version strings: IsOldGLDriver cuts the version's first word
 * at its dots and compares the third number with a fixed build.
 */
#include "render/gl/GLDriverCheck.h"

#include "core/TextUtil.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

const char* const OldGLDriverMessage =
    "It looks like you may have an older driver installed.\n\nYou should update it.\n\nIf you don't things may "
    "potentially not run right.\n";
const char* const OldGLDriverCaption = "user needs to stop slacking...";

namespace {

constexpr long FirstGoodBuild = 5646;

bool StartsWithAti(const char* vendor) { return EqualsIgnoringCase(std::string_view(vendor).substr(0, 3), "ati"); }

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

bool IsOldGLDriver(const char* vendor, const char* version) {
    if (!vendor || !version || !StartsWithAti(vendor)) return false;
    // SplitAt gives at least one part even for an empty text, so front() has something to return.
    const std::string firstWord = SplitAt(version, ' ').front();
    const std::vector<std::string> numbers = SplitAt(firstWord, '.');
    // "2.0.5645 Release" gives 2, 0 and 5645, which counts as old; "2.0" has too few parts and
    // does not.
    return numbers.size() > 2 && std::strtol(numbers[2].c_str(), nullptr, 10) < FirstGoodBuild;
}
