#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/PackedColor.h"

struct Font;

// A colour from a character index of a text on.
struct ColorRun {
    int32_t position;
    PackedColor colour;
};

// Text before the first run, and text without runs, is drawn in this grey.
constexpr PackedColor DefaultTextColour = 0xFFDDDDDD;
// In laid-out line text a colour change is this byte followed by the colour's top byte and then
// its three lower bytes from the lowest up (AA, BB, GG, RR for 0xAARRGGBB).
constexpr char ColourMarker = '\x01';
constexpr size_t ColourMarkerLength = 5;

// How a text's glyphs are sized: the side of a glyph quad (also the line spacing), the advance of
// a fixed-width font in units of the glyph size, and the wrap width (0: no wrapping).
struct TextMetrics {
    float glyphSize;
    float fixedAdvance;
    float wrapWidth;
};

struct LaidOutLine {
    std::string text;      // the printable characters, with colour markers when asked for
    int32_t consumed = 0;  // characters of the source taken, the line end included
    float width = 0.0f;    // in pixels; the wrap width when the line was wrapped
};

// The advance of one printable character in pixels.
float GlyphAdvance(const Font& font, const TextMetrics& metrics, unsigned char code);
// One line from start: control characters other than '\n' are skipped, '\n' ends the line and is
// consumed. With a wrap width the line breaks after its last space once the width reaches the wrap
// width (what followed the space is left for the next line), or before the character that reached
// it when the line has no space; a line always takes at least one character.
LaidOutLine LayoutLine(const std::string& text, const std::vector<ColorRun>& runs, int32_t start, bool markers,
                       const Font& font, const TextMetrics& metrics);

struct TextExtent {
    float width;   // of the widest line
    float height;  // the glyph size for every line followed by another and for a non-empty last line
};
TextExtent MeasureLines(const std::string& text, const Font& font, const TextMetrics& metrics);

// The colour encoded after a marker byte at text[at] (at < text.size() - 4).
PackedColor ReadColourMarker(const std::string& text, size_t at);
