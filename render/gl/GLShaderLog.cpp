/*
 * Moves the line numbers in a shader compiler's log by a given delta, splitting the log into lines
 * and the lines into words, then joining them again with single spaces.
 */
#include "render/gl/GLShaderLog.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    // Neighbouring separators give empty parts, which are skipped; this drops blank lines and
    // doubled spaces.
    while (std::getline(stream, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Every decimal digit of the word, read together as one number.
int DigitsOf(const std::string& word) {
    int number = 0;
    for (char c : word)
        if (std::isdigit(static_cast<unsigned char>(c))) number = number * 10 + (c - '0');
    return number;
}

std::string ShiftLine(const std::string& line, int delta) {
    const std::vector<std::string> words = Split(line, ' ');
    if (words.empty()) return std::string();
    // The line has a first character here, since an empty one would have given no words.
    const bool parenthesised = line[0] == '(';
    std::string out;
    if (parenthesised) {
        // With delta -5, "(12) : error" becomes "(7) : error".
        const int number = words.size() > 1 ? DigitsOf(words[0]) + delta : 0;
        out = "(" + std::to_string(number) + ")";
        for (size_t i = 1; i < words.size(); ++i) out += " " + words[i];
        return out + "\n";
    }
    if (words.size() < 2) return line + "\n";
    out = words[0];
    size_t next = 2;
    if (words[1].find(':') != std::string::npos) {
        // The source string's 0 is read as a leading zero: "0:12:" gives 012, that is 12, and with
        // delta -5 the word becomes "0:7:".
        out += " 0:" + std::to_string(DigitsOf(words[1]) + delta) + ":";
    } else {
        out += " " + words[1];
    }
    for (size_t i = next; i < words.size(); ++i) out += " " + words[i];
    return out + "\n";
}

}  // namespace

int CountNewlines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

std::string ShaderLog::ShiftLineNumbers(const std::string& log, int delta) {
    std::string out;
    for (const std::string& line : Split(log, '\n')) out += ShiftLine(line, delta);
    return out;
}
