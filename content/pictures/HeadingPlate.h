#pragma once

#include "content/pictures/Image.h"

namespace content {

// The menus' heading plate, cut in the two pictures the menus draw at the screen's top-left: the
// tile that frames the heading's large initial, and the banner whose band runs on from the tile's
// right side to carry the rest of the heading. The banner is drawn after the tile, so it is
// transparent over it; together they make one outlined shape.
Image HeadingTile();
Image HeadingBanner();

}  // namespace content
