#pragma once

#include <cstdint>

#include "render/Graphics.h"
#include "render/gl/GLHeaders.h"

// The pixel of the current OpenGL target counted from the top-left corner, as 0xAABBGGRR.
inline uint32_t PixelAt(int x, int yFromTop) {
    GLubyte rgba[4] = {};
    glReadPixels(x, static_cast<GLint>(Graphics::GetSetup()->height) - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba);
    return static_cast<uint32_t>(rgba[0]) | rgba[1] << 8 | rgba[2] << 16 | static_cast<uint32_t>(rgba[3]) << 24;
}
