#pragma once

#include <cstdint>
#include <string>

// A square cell in which the platform's font engine draws one character at a time, white on black
// with antialiased edges, as the font atlas is built: GDI into a 32-bit DIB section on Windows,
// FreeType on the host.
class GlyphCanvas {
public:
    GlyphCanvas();
    ~GlyphCanvas();
    GlyphCanvas(const GlyphCanvas&) = delete;
    GlyphCanvas& operator=(const GlyphCanvas&) = delete;

    // A font of normal weight whose text cell, ascent and descent together, is cellHeight pixels
    // high, drawing into a canvas of canvas by canvas pixels: a character drawn at row 1 of a
    // canvas one pixel higher than its text cell keeps its accents and tails whole. An unknown face
    // is replaced as the platform's font mapper does. False when no font or canvas can be made.
    bool Open(const std::string& face, int32_t cellHeight, int32_t canvas);
    // The name of the font the platform draws for the face at the height: faces of one name draw
    // the same glyphs (GDI's own face name on Windows, the font file on the host). Empty when no
    // font can be made.
    static std::string ResolveFace(const std::string& face, int32_t cellHeight);
    // Clears the cell and draws the character with the top-left of its text cell at (x, y).
    void DrawCharacter(unsigned char code, int32_t x, int32_t y);
    // The ink at a pixel of the cell, 0 to 255.
    uint8_t Coverage(int32_t x, int32_t y) const;

private:
    struct Platform;
    Platform* platform;
};
