#pragma once

#include <cstdint>

#include "render/Font.h"
#include "render/GlyphCanvas.h"
#include "render/TextureLock.h"

// The ink of a character as a font's atlas holds it, and as the same platform font draws it on a
// canvas with a cell's room on every side: the two are equal when the atlas cell keeps the whole
// letter, its tails and accents included.
inline int64_t AtlasInk(const Font& font, unsigned char code) {
    const int32_t cell = font.atlas.Width() / 16;
    TextureLock lock(font.atlas, true, false);
    int64_t ink = 0;
    for (int32_t y = 0; y < cell; ++y)
        for (int32_t x = 0; x < cell; ++x) ink += lock.GetTexel(code % 16 * cell + x, code / 16 * cell + y) >> 24;
    return ink;
}

inline int64_t RoomyInk(const Font& font, unsigned char code) {
    const int32_t cell = font.atlas.Width() / 16;
    GlyphCanvas canvas;
    if (!canvas.Open(font.face, font.pixelHeight - 1, 3 * cell)) return -1;
    canvas.DrawCharacter(code, cell, cell);
    int64_t ink = 0;
    for (int32_t y = 0; y < 3 * cell; ++y)
        for (int32_t x = 0; x < 3 * cell; ++x) ink += canvas.Coverage(x, y);
    return ink;
}

// Letters that reach below the baseline, above the capitals and across the whole em.
constexpr const char* TallAndWideLetters = "gjpqyQW@M\xC1\xC7";
