/*
 * Cuts a level row to its limit, then splits the kept text.
 */
#include "world/LevelRow.h"

#include "core/TextUtil.h"

namespace {
constexpr std::size_t kRowChars = 511;
}

LevelRow::LevelRow(const std::string& line) : written(line.substr(0, kRowChars)) {
    SplitString(written, tokens, "\n\t,()");
}
