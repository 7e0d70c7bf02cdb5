#include "render/gl/GLDriverCheck.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

const char* const OldGLDriverMessage =
    "It looks like you may have an older driver installed.\n\nYou should update it.\n\nIf you don't things may "
    "potentially not run right.\n";
const char* const OldGLDriverCaption = "user needs to stop slacking...";

namespace {

constexpr long FirstGoodBuild = 5646;

bool StartsWithAti(const char* vendor) {
    static const char ati[] = "ati";
    for (int i = 0; i < 3; ++i)
        if (std::tolower(static_cast<unsigned char>(vendor[i])) != ati[i]) return false;  // stops at the end
    return true;
}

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
    const std::string firstWord = SplitAt(version, ' ').front();
    const std::vector<std::string> numbers = SplitAt(firstWord, '.');
    return numbers.size() > 2 && std::strtol(numbers[2].c_str(), nullptr, 10) < FirstGoodBuild;
}
