#pragma once

#include "core/Vec3.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// The tokens of one level row, split at tabs, commas, parentheses and line feeds, read in order.
// Past the last token numbers read as 0 and texts as empty; a token that is no number, or one beyond
// a float's range (which would put an object nowhere on any grid), reads as 0.
class LevelRow {
public:
    // Only the first 511 characters of a row count.
    explicit LevelRow(const std::string& line);

    int Int() { return std::atoi(Token()); }
    float Real() {
        const double value = std::atof(Token());
        return std::isfinite(value) && std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
    }
    Vec3 Position() {
        const float x = Real();
        const float y = Real();
        return {x, y, Real()};
    }
    std::string Text() { return Token(); }
    std::size_t Remaining() const { return tokens.size() - next; }

private:
    const char* Token() { return next < tokens.size() ? tokens[next++].c_str() : ""; }

    std::vector<std::string> tokens;
    std::size_t next = 0;
};
