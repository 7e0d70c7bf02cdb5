/*
 * Hands out the words of a text held in memory through one cursor and one push-back slot. The
 * other readers go through Next, so a peeked word is returned before the cursor moves on. endFlag
 * and errorFlag are not cleared here: callers can read several values and test once afterwards.
 */
#include "model/MbmTokenizer.h"

#include "core/WholeNumber.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

// A fixed set, independent of the locale; it also takes negative char values, which std::isspace
// does not allow.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

MbmTokenizer::MbmTokenizer(std::string source) : text(std::move(source)) {}

std::string MbmTokenizer::Next() {
    // An empty string means the slot is free, so pushing back the empty word of the end stores
    // nothing.
    if (!pushBack.empty()) {
        return std::exchange(pushBack, std::string());
    }
    while (position < text.size() && IsSpace(text[position])) {
        ++position;
    }
    const std::size_t start = position;
    while (position < text.size() && !IsSpace(text[position])) {
        ++position;
    }
    // Raised by the read that finds nothing, not by the one that returns the last word.
    if (start == position) {
        endFlag = true;
    }
    return text.substr(start, position - start);
}

bool MbmTokenizer::PeekBrace() {
    // Next empties the slot first, so repeated peeks see the same word. A peek at the end sets
    // endFlag.
    pushBack = Next();
    return pushBack == "{" || pushBack == "}";
}

bool MbmTokenizer::Skip() {
    Next();
    return true;
}

bool MbmTokenizer::SkipValue() {
    int depth = 0;
    bool opened = false;
    for (;;) {
        const std::string word = Next();
        // A value cut off after its first "{" still counts as skipped.
        if (endFlag && word.empty()) {
            if (!opened) {
                errorFlag = true;
            }
            return opened;
        }
        if (word == "{") {
            opened = true;
            ++depth;
        } else if (word == "}") {
            if (!opened) {
                errorFlag = true;
                return false;
            }
            --depth;
        }
        // For "{ a { b } }" the depth runs 1, 2, 1, 0 and the last brace ends the value.
        if (opened && depth == 0) {
            return true;
        }
    }
}

bool MbmTokenizer::AtEnd() const {
    if (!pushBack.empty()) {
        return false;
    }
    if (endFlag) {
        return true;
    }
    for (std::size_t i = position; i < text.size(); ++i) {
        if (!IsSpace(text[i])) {
            return false;
        }
    }
    return true;
}

int MbmTokenizer::ReadInt() {
    const std::string word = Next();
    int value = 0;
    // A count beyond int would wrap to a plausible one (4294967368 to 72): the model is damaged. The
    // log quotes at most 40 characters of the word, which may be of any length.
    if (!ReadWholeNumber(word.c_str(), value) && (value == INT_MAX || value == INT_MIN)) {
        errorFlag = true;
        if (fault.empty()) {
            faultLine = 1 + static_cast<int>(
                                std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
            fault = "the number " + word.substr(0, 40) +
                    " is beyond the whole numbers a model can hold; the model is left out";
        }
    }
    return value;
}

float MbmTokenizer::ReadFloat() {
    const std::string word = Next();
    // strtod stops at the first character that does not fit, so "1.5x" reads 1.5; it also accepts
    // "nan" and "inf".
    return static_cast<float>(std::strtod(word.c_str(), nullptr));
}

Vec3 MbmTokenizer::ReadVec3() {
    Vec3 v;
    // Separate statements fix the order of the reads, which function arguments would not.
    v.x = ReadFloat();
    v.y = ReadFloat();
    v.z = ReadFloat();
    return v;
}

Matrix3 MbmTokenizer::ReadMatrix3() {
    Matrix3 m;
    for (float& element : m.m) {
        element = ReadFloat();
    }
    return m;
}
