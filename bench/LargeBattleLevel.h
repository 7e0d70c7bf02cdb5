#pragma once

#include "core/Vec3.h"

#include <functional>
#include <string>

// A level of the benchmark's own for the largest battles, written in the game's level format: a land
// from end to end, each side mustered in lanes across the whole width of its end, a goal for every
// lane at the far end, and a field of walls, crates and rocks between the ends that every soldier
// must pass. The walls and crates give cover and stop soldiers, but the bots' path grid holds the
// heights of the land only: routes are searched where the land itself is too steep to climb
// straight, as on the training land, whose deep river bed lies across the way. Heights come from
// the land the level is built on.
namespace large_battle {

constexpr int Lanes = 8;
constexpr int LaneSoldiers = 16;  // a block of four by four

// The level's text: every section of the format, on the land model with the given heights; water
// fills the river when asked.
std::string LevelText(const std::string& landModel, bool river,
                      const std::function<float(float x, float y)>& groundHeight);

// Where the soldier of a side with the given rank stands at the start, and comes back after he
// falls: lane by lane, rank by rank.
Vec3 MusterPoint(int side, int rank, const std::function<float(float x, float y)>& groundHeight);

}  // namespace large_battle
