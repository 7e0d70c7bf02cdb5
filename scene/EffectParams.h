#pragma once

#include "core/Vec3.h"

#include <string>

// The effect kinds the particle manager spawns.
enum EffectKind : int {
    RocketTrail = 0,
    FlameStream = 1,
    GrenadeTrail = 2,
    BulletImpact = 3,
    ScreenSprite = 4,
    Tracer = 5,
    Explosion = 6,
    Fire = 7,
    EffectKindCount = 8
};

// What a spawn is given; each kind reads only some fields, and effects copy what they keep.
struct EffectParams {
    Vec3 position = {0.0f, 0.0f, 0.0f};   // emitter; screen sprites: pixel x and y
    Vec3 direction = {0.0f, 0.0f, 0.0f};  // impacts: the bullet's travel; fire: a tenth of its velocity
    Vec3 normal = {0.0f, 0.0f, 0.0f};     // impacts and explosions: the surface; sprites: screen travel
    float gravityScale = 0.0f;
    float rotation = 0.0f;  // radians
    float lifetime = 0.0f;  // seconds
    float drag = 0.0f;      // sprites drag by minus this value
    int variant = 0;        // explosions: 0 grenade, 1 launched grenade, anything else rocket impact
    std::string texture;    // sprites: the picture
};
