/*
 * Judges a flag to be home only while each axis of its body's position lies within HomeTolerance.
 */
#include "units/ai/AIFlag.h"

#include "units/Weapon.h"

#include <cmath>

bool AIFlag::AtHome() const {
    if (!flag) {
        return true;
    }
    const Vec3 at = flag->body.position;
    return std::fabs(at.x - home.x) <= HomeTolerance && std::fabs(at.y - home.y) <= HomeTolerance &&
           std::fabs(at.z - home.z) <= HomeTolerance;
}
