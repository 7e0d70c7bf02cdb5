/*
 * Places other units around the player on a round radar and keeps fading copies of earlier
 * positions. Age handles the copies, and DrawList joins them with the current sources.
 */
#include "frontend/HudRadar.h"

#include "core/MathConstants.h"

#include <algorithm>
#include <cmath>

RadarBlip HudRadar::Place(Vec3 self, Vec3 facing, Vec3 other, float radiusPixels, int kind) {
    const float dx = other.x - self.x;
    const float dy = other.y - self.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // At zero distance the offset stays 0 instead of being divided by 0, and the blip lands in the
    // centre.
    const float nx = length > 0.0f ? dx / length : dx;
    const float ny = length > 0.0f ? dy / length : dy;
    // One world unit is one pixel, and anything farther than the radius sits on the rim.
    const float r = std::min(length, radiusPixels);
    // The clamp keeps rounding just past 1 from making acos return NaN.
    float angle = std::acos(std::clamp(facing.x, -1.0f, 1.0f));
    if (facing.y >= 0.0f) {
        angle = -angle;
    }
    // The quarter turn puts straight ahead at negative y: facing (1, 0) with a unit 10 ahead gives
    // (0, -10).
    const float theta = angle - Pi / 2.0f;
    RadarBlip blip;
    blip.x = (nx * std::cos(theta) - ny * std::sin(theta)) * r;
    blip.y = (nx * std::sin(theta) + ny * std::cos(theta)) * r;
    blip.kind = kind;
    return blip;
}

void HudRadar::Age(float dt) {
    for (RadarBlip& blip : blips) {
        blip.life -= dt;
    }
    blips.erase(std::remove_if(blips.begin(), blips.end(), [](const RadarBlip& b) { return b.life < 0.0f; }),
                blips.end());
    blipClock += dt;
    if (blipClock > SampleSeconds) {
        blipClock = 0.0f;
    }
    // The exact comparison works because the reset assigns 0. Copies are added after the ageing,
    // so they start with their full life.
    if (blipClock == 0.0f) {
        blips.insert(blips.end(), sources.begin(), sources.end());
    }
}

std::vector<RadarBlip> HudRadar::DrawList() const {
    std::vector<RadarBlip> list = sources;
    for (const RadarBlip& blip : blips) {
        const bool apart = std::all_of(sources.begin(), sources.end(), [&](const RadarBlip& s) {
            const float dx = blip.x - s.x;
            const float dy = blip.y - s.y;
            // Squared distance: copies within about 1.73 pixels of a current source are left out,
            // so a unit standing still is not drawn twice.
            return dx * dx + dy * dy > 3.0f;
        });
        if (apart) {
            list.push_back(blip);
        }
    }
    return list;
}
