#pragma once

#include "core/Vec3.h"
#include "world/terrain/LandLimit.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// The tokens of one level row, split at tabs, commas, parentheses and line feeds, read in order.
// Past the last token numbers read as 0 and texts as empty; a token that is no number, or one beyond
// its type's range (which would put an object nowhere on any grid), reads as 0.
class LevelRow {
public:
    // Only the first 511 characters of a row count.
    explicit LevelRow(const std::string& line);

    int Int() {
        const long value = std::strtol(Token(), nullptr, 10);
        return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
    }
    float Real() {
        const double value = std::atof(Token());
        return std::isfinite(value) && std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
    }
    // A position beyond the land limit is read as it stands and marks the row as placing something
    // off every land.
    Vec3 Position() {
        const float x = Real();
        const float y = Real();
        const Vec3 p = {x, y, Real()};
        offLand = offLand || !WithinLandLimit(p);
        return p;
    }
    std::string Text() { return Token(); }
    // The row as the tokens were cut from it.
    const std::string& Written() const { return written; }
    std::size_t Remaining() const { return tokens.size() - next; }
    bool OffLand() const { return offLand; }

private:
    const char* Token() { return next < tokens.size() ? tokens[next++].c_str() : ""; }

    std::string written;
    std::vector<std::string> tokens;
    std::size_t next = 0;
    bool offLand = false;
};
