#pragma once

// One tuft of grass: its ground point, turn (radians), height and fade (0 to 1).
struct GrassTuft {
    float x, y, z;
    float angle;
    float height;
    float alpha;
};
static_assert(sizeof(GrassTuft) == 24);
