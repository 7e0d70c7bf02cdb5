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

    // A font of normal weight whose characters are characterHeight pixels high (the em, without
    // internal leading), drawing into a cell of cell by cell pixels. An unknown face is replaced as
    // the platform's font mapper does. False when no font or cell can be made.
    bool Open(const std::string& face, int32_t characterHeight, int32_t cell);
    // Clears the cell and draws the character with the top-left of its text cell at (x, y).
    void DrawCharacter(unsigned char code, int32_t x, int32_t y);
    // The ink at a pixel of the cell, 0 to 255.
    uint8_t Coverage(int32_t x, int32_t y) const;

private:
    struct Platform;
    Platform* platform;
};
