#pragma once

// The game's random generator. It yields 0..GameRandomMax on both builds (the range of the Windows
// C library's rand()), so a seed gives the same sequence everywhere. It is seeded once at start-up
// from the millisecond timer.
constexpr int GameRandomMax = 32767;

int GameRandom();
void SeedGameRandom(unsigned seed);
// GameRandom() / 32767: 0 and 1 both included.
float RandomFloat();
