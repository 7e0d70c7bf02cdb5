/*
 * Works out a grenade's direction and speed after a hit, or stops it on the ground.
 */
#include "physics/Rebound.h"

#include "physics/Integrators.h"
#include "physics/Reflect.h"

void Rebound(Vec3& direction, float& speed, Vec3 normal, float restitution) {
    // Falling straight down at 10 onto level ground with restitution 0.5 gives (0, 0, 5): speed 5,
    // direction up.
    const Vec3 velocity = Reflect(direction * speed, normal) * restitution;
    speed = velocity.Length();
    if (speed > 0.0f) {
        direction = velocity * (1.0f / speed);
    }
}

bool BounceOnGround(Vec3& direction, float& speed, Vec3 normal, float restitution, float dt) {
    if (speed * restitution <= dt * Gravity) {
        speed = 0.0f;
        return true;
    }
    Rebound(direction, speed, normal, restitution);
    return false;
}
