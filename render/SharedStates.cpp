// State operations written once over the back end's own setters and getters.
#include "render/Graphics.h"

namespace Graphics {

void SetViewportRect(int32_t x, int32_t y, int32_t width, int32_t height) { SetViewport({x, y, width, height}); }

void GetViewportRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
    const Viewport viewport = GetViewport();
    x = viewport.x;
    y = viewport.y;
    width = viewport.width;
    height = viewport.height;
}

// Covers the whole back buffer, sized from the device's own set-up record, so GetSetup must have a
// record to return.
void ResetViewport() {
    const Setup& setup = *GetSetup();
    SetViewport({0, 0, static_cast<int32_t>(setup.width), static_cast<int32_t>(setup.height)});
}

// Swaps in place each element above the diagonal with its mirror below, for example 1 with 4.
// Columns start at row + 1 because a full sweep would swap every pair twice and restore the input.
void TransposeMatrix(float matrix[16]) {
    for (int row = 0; row < 4; ++row)
        for (int column = row + 1; column < 4; ++column) {
            const float swapped = matrix[row * 4 + column];
            matrix[row * 4 + column] = matrix[column * 4 + row];
            matrix[column * 4 + row] = swapped;
        }
}

}  // namespace Graphics
