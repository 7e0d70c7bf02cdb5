#pragma once

#include "content/pictures/Image.h"

#include <string_view>

namespace content {

// Draws text into a picture with FreeType from one of the system's font files.
class TextPainter {
public:
    // fontFile: a path under /usr/share/fonts; false from Ok() when it cannot be opened.
    explicit TextPainter(const char* fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool Ok() const { return m_face != nullptr; }
    float Width(std::string_view text, int pixelSize);
    // Baseline-left at (x, y); returns false when the font is missing.
    bool Draw(Image& image, std::string_view text, int pixelSize, float x, float y, const Colour& colour);
    // Centred horizontally on cx with the text's middle near cy.
    bool DrawCentred(Image& image, std::string_view text, int pixelSize, float cx, float cy, const Colour& colour);

private:
    void* m_library = nullptr;
    void* m_face = nullptr;
};

constexpr const char* SansBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* SerifBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed-Bold.ttf";

}  // namespace content
