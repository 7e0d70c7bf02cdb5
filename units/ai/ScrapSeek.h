#pragma once

#include "core/Vec3.h"

#include <cstddef>

// A loose scrap piece as a bot looking for parts sees it.
struct ScrapSighting {
    Vec3 position;
    float timer;     // a piece still flying off has a timer above 0.1
    bool visible;    // in the bot's view
    bool usable;     // the bot can fit it
    bool reachable;  // a straight walk gets there
};

// Index of the nearest piece worth walking to (within 50), or -1.
int NearestScrap(Vec3 position, const ScrapSighting* pieces, std::size_t count);
