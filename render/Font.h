#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/Texture.h"

// A glyph atlas of the 256 character codes drawn from an installed face: code c lies in column
// c mod 16 and row c div 16 of a 16 by 16 grid of square cells, white with its coverage in alpha.
// Fonts are made once per (pixel height, font the face resolves to, fixed width) and kept in the
// cache until the device shuts down: faces that name one font (in another case, or unknown names
// the platform replaces alike) share its atlas, and past MaxFontAtlases no atlas is made.
struct Font {
    Texture atlas;
    std::string face;          // the face first asked for
    std::string resolvedFace;  // the platform's font drawn for it (GlyphCanvas::ResolveFace)
    int32_t pixelHeight = 0;   // the key and the unit of the widths
    bool fixedWidth = false;
    int32_t widths[256] = {};  // glyph widths in pixels
    // How far inside its cell a glyph quad samples, in texture units: half a texel where the atlas
    // is filtered, so that no quad blends in the edge of the glyph beside it; 0 where it is not.
    float cellInset = 0.0f;

    // The cached or a new font; null when the size is below 2, the face has 31 or more characters,
    // or the atlas or platform font cannot be made. An empty face means the default face. Past
    // MaxFontAtlases the cached font of the nearest pixel height stands in (told once).
    static const Font* Get(const std::string& face, float size, bool fixedWidth);
    // The atlases the cache holds.
    static std::size_t AtlasCount();
    // Destroys every cached font (a shutdown callback).
    static void ClearCache();
    // Changes whenever the cache is cleared, so that holders of font pointers look up again.
    static uint32_t CacheGeneration();
};

// The most atlases the cache makes: the game's own texts use a dozen or so, and each takes from
// 256 KB to 4 MB, so a data file naming faces without end must not make one each.
constexpr std::size_t MaxFontAtlases = 32;

// The atlas cell for a font size: a power of two from 16 to 64.
int32_t FontCellSize(float size);
// The pixel height asked of the platform font: the cell, or the size itself below 16; at least 5.
int32_t FontPixelHeight(float size);
