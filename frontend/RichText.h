#pragma once

#include "render/PackedColor.h"

#include <string>
#include <vector>

// One argument of a rich text format, in code order. Colours, sizes, integers and soldier types
// use number; faces and icon names use text.
struct RichTextArgument {
    char code = 0;  // the code letter it belongs to; the argument list of Set ignores it
    int64_t number = 0;
    std::string text;
};

// A block of formatted text laid out into lines that wrap at a fixed width. Percent codes in the
// format: %c colour (every second use switches back to white), %f face (back to the default), %s
// size (back to the base size), %i an integer, %u a soldier type's name, %t an icon picture. Any
// other character after a percent sign is a code that does nothing.
class RichText {
public:
    // The same format as now changes nothing, arguments included. Else the codes that take one
    // take the arguments in order (as many as there are), and the text is laid out again. With
    // fromArray set, %u takes none: formats read from data carry no soldier types.
    void Set(const std::string& formatText, const std::vector<RichTextArgument>& arguments, bool fromArray = false);
    // The arguments as one string of words separated by spaces, read by the format's codes.
    // Colours are packed 0xAARRGGBB, written in decimal, whichever renderer draws them.
    void SetFromString(const std::string& formatText, const std::string& argumentText);
    // Only a width above 0 is taken; the text is not laid out again.
    void SetWidth(float wrapWidth) {
        if (wrapWidth > 0.0f) width = wrapWidth;
    }
    void Clear();
    void Layout();
    // x is every line's left edge, y the vertical centre of the first line.
    void Draw(float x, float y) const;

    std::string format;
    float width = 420.0f;  // wrap width in pixels
    int size = 16;         // the font size outside size codes

    std::vector<std::string> icons;
    std::vector<int> soldierTypes;
    std::vector<int> integers;
    std::vector<PackedColor> colours;
    std::vector<int> sizes;
    std::vector<std::string> faces;

    std::vector<std::string> lines;  // the format cut into lines, codes kept
    std::vector<int> lineHeights;    // one per non-empty line, in pixels
};
