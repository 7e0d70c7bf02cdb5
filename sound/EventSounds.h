#pragma once

#include "core/Vec3.h"

#include <string>

class OggSound3D;

// The game's sound events, called on the main thread when something happens. Recorded voices come
// from arrays of variants loaded at start-up; gunshots, hits and explosions are synthesised and
// only within 75 units of the current camera.

constexpr float SynthEventRange = 75.0f;

// Start-up and exit: the ten recorded event sounds under "data\\sounds\\".
void LoadEventSounds();
void FreeEventSounds();

// A new array of count sounds loaded from basePath + index + ".ogg"; a file that fails to load
// leaves its element unloaded and silent.
OggSound3D* LoadSoundVariants(const std::string& basePath, int count);

// A random element other than the one at previous (which it updates); the first one when count
// is 1; null without an array.
OggSound3D* PickSoundVariant(OggSound3D* sounds, int count, int& previous);

void PlayAllyEngageSound(Vec3 position);
void PlayAllyDeathSound(Vec3 position);
void PlayPlayerDeathSound(Vec3 position);
void PlayEnemyDeathSound(Vec3 position);

// Bullet hits: point of impact, surface normal and the projectile's direction of flight.
void PlayBodyHitSynth(Vec3 point, Vec3 normal, Vec3 direction);
void PlayTreeHitSynth(Vec3 point, Vec3 normal, Vec3 direction);
void PlayGroundHitSynth(Vec3 point, Vec3 normal, Vec3 direction);
// lowered lowers both frequencies by 50 Hz.
void PlayGunshotSynth(Vec3 position, bool lowered);
void PlayExplosionSynth(Vec3 position);
