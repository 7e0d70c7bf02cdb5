#pragma once

#include "core/Vec3.h"

#include <vector>

// One point on the radar, in pixels from its centre (screen y grows downwards).
struct RadarBlip {
    enum Kind { Self = 0, Friend = 1, Foe = 2 };
    float x = 0.0f;
    float y = 0.0f;
    float life = 1.0f;  // fades from 1 to 0
    int kind = Self;
};

// The soldiers around the controlled one, turned so that its facing points to the top, with fading
// copies sampled every 0.15 s so that moving soldiers leave a trail.
class HudRadar {
public:
    static constexpr float SampleSeconds = 0.15f;

    // A soldier at other seen from self: its direction turned by the facing, out to at most the radius.
    static RadarBlip Place(Vec3 self, Vec3 facing, Vec3 other, float radius, int kind);
    // Fades the trail and, at each sample time, adds the current sources to it.
    void Age(float dt);
    // The sources, then the trail points that have moved away from every source.
    std::vector<RadarBlip> DrawList() const;

    int radius = 70;
    float blipClock = 0.0f;
    std::vector<RadarBlip> sources;
    std::vector<RadarBlip> blips;
};
