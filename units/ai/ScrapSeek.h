#pragma once

#include "core/Vec3.h"

#include <cstddef>
#include <functional>

// A loose scrap piece as a bot looking for parts sees it.
struct ScrapSighting {
    Vec3 position;
    float timer;  // a piece still flying off has a timer above 0.1
};

// Index of the nearest settled piece within 50 that worthWalking accepts (the bot sees it, can fit it
// and walks straight there), or -1. Judging asks the land, so a piece is judged only when it is
// nearer than every piece accepted before it.
int NearestScrap(Vec3 position, const ScrapSighting* pieces, std::size_t count,
                 const std::function<bool(std::size_t)>& worthWalking);
