#pragma once

#include "core/Vec3.h"

#include <functional>
#include <string>

// A level of the benchmark's own for the largest battles, written in the game's level format: the
// land02 ground from end to end, each side mustered in lanes across the whole width of its end, a
// goal for every lane at the far end, and a field of walls, crates and rocks between the ends that
// every route must pass. Heights come from the land the level is built on.
namespace large_battle {

constexpr int Lanes = 8;
constexpr int LaneSoldiers = 16;  // a block of four by four

// The level's text: every section of the format, with the given heights of the land.
std::string LevelText(const std::function<float(float x, float y)>& groundHeight);

// Where the soldier of a side with the given rank stands at the start, and comes back after he
// falls: lane by lane, rank by rank.
Vec3 MusterPoint(int side, int rank, const std::function<float(float x, float y)>& groundHeight);

}  // namespace large_battle
