/*
 * Holds one FreeType library and one face for the life of the object and uses them to measure and
 * draw text one byte at a time. Measuring and drawing both set the pixel size on the shared face
 * and load glyphs into its slot, so a glyph must be used up before the next load. Without a face,
 * measuring gives 0 and drawing gives false.
 */
#include "content/pictures/TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace content {

namespace {

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }

}  // namespace

TextPainter::TextPainter(const char* fontFile) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return;
    }
    // Stored before the face is opened, so the destructor releases the library even when the font
    // fails.
    m_library = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile, 0, &face) == 0) {
        m_face = face;
    }
}

TextPainter::~TextPainter() {
    // The face goes first, because closing the library also destroys the faces it still owns.
    if (m_face != nullptr) {
        FT_Done_Face(Face(m_face));
    }
    if (m_library != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
    }
}

float TextPainter::Width(std::string_view text, int pixelSize) {
    if (!Ok()) {
        return 0.0f;
    }
    FT_Set_Pixel_Sizes(Face(m_face), 0, static_cast<FT_UInt>(pixelSize));
    float width = 0.0f;
    for (char c : text) {
        if (FT_Load_Char(Face(m_face), static_cast<unsigned char>(c), FT_LOAD_DEFAULT) == 0) {
            // Advances are in 64ths of a pixel: 640 adds 10 to the width.
            width += static_cast<float>(Face(m_face)->glyph->advance.x) / 64.0f;
        }
    }
    return width;
}

bool TextPainter::Draw(Image& image, std::string_view text, int pixelSize, float x, float y, const Colour& colour) {
    if (!Ok()) {
        return false;
    }
    FT_Face face = Face(m_face);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    float penX = x;
    for (char c : text) {
        if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int left = static_cast<int>(penX) + glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline: with y at 100 and bitmap_top 11, the first
        // row lands on 89.
        const int top = static_cast<int>(y) - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const unsigned char coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
                if (coverage != 0) {
                    image.Blend(left + static_cast<int>(column), top + static_cast<int>(row), colour,
                                static_cast<float>(coverage) / 255.0f);
                }
            }
        }
        penX += static_cast<float>(glyph->advance.x) / 64.0f;
    }
    return true;
}

bool TextPainter::DrawCentred(Image& image, std::string_view text, int pixelSize, float cx, float cy,
                              const Colour& colour) {
    const float width = Width(text, pixelSize);
    // Drawing starts from a baseline, so it is set below cy: 18 pixels for size 50.
    return Draw(image, text, pixelSize, cx - width * 0.5f, cy + static_cast<float>(pixelSize) * 0.36f, colour);
}

}  // namespace content
