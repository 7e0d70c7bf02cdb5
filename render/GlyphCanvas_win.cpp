/*
 * Draws single characters with GDI into a bitmap whose pixels the program reads directly, and
 * registers font files with the system. Open must succeed first: it builds the device context,
 * font and bitmap that DrawCharacter writes through and Coverage reads from. Until then the bits
 * pointer is null, so drawing does nothing and coverage is 0.
 */
#include <windows.h>

#include <cstring>

#include "render/FontFiles.h"
#include "render/GlyphCanvas.h"

struct GlyphCanvas::Platform {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HFONT font = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    HGDIOBJ oldFont = nullptr;
    uint32_t* bits = nullptr;  // top-down 32-bit pixels
    int32_t cell = 0;

    // GDI objects must not be deleted while selected into a device context, so the original ones
    // go back first, then the context goes, then the font and bitmap. The null checks cover an
    // Open that stopped halfway.
    ~Platform() {
        if (dc) {
            if (oldFont) SelectObject(dc, oldFont);
            if (oldBitmap) SelectObject(dc, oldBitmap);
            DeleteDC(dc);
        }
        if (font) DeleteObject(font);
        if (bitmap) DeleteObject(bitmap);
    }
};

GlyphCanvas::GlyphCanvas() : platform(nullptr) {}

GlyphCanvas::~GlyphCanvas() { delete platform; }

namespace {

// A positive height asks for the text cell (ascent plus descent); a negative one would ask for the
// em alone, whose descenders then fall below the canvas.
HFONT CreateCellFont(const std::string& face, int32_t cellHeight) {
    return CreateFontA(cellHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, face.c_str());
}

}  // namespace

std::string GlyphCanvas::ResolveFace(const std::string& face, int32_t cellHeight) {
    const HFONT font = CreateCellFont(face, cellHeight);
    if (!font) return {};
    std::string name;
    if (const HDC dc = CreateCompatibleDC(nullptr)) {
        // The font mapper picks the face when the font is selected; GetTextFace names what it picked.
        const HGDIOBJ old = SelectObject(dc, font);
        char picked[LF_FACESIZE] = {};
        if (GetTextFaceA(dc, LF_FACESIZE, picked) > 0) name = picked;
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    DeleteObject(font);
    return name;
}

bool GlyphCanvas::Open(const std::string& face, int32_t cellHeight, int32_t cell) {
    delete platform;
    // A fresh Platform starts with null handles, so a failure at any later step leaves something
    // the destructor can release.
    platform = new Platform;
    platform->cell = cell;
    platform->font = CreateCellFont(face, cellHeight);
    if (!platform->font) return false;
    platform->dc = CreateCompatibleDC(nullptr);
    if (!platform->dc) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = cell;
    info.bmiHeader.biHeight = -cell;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    platform->bitmap = CreateDIBSection(platform->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!platform->bitmap || !bits) return false;
    platform->bits = static_cast<uint32_t*>(bits);
    platform->oldBitmap = SelectObject(platform->dc, platform->bitmap);
    platform->oldFont = SelectObject(platform->dc, platform->font);
    SetBkMode(platform->dc, OPAQUE);
    SetBkColor(platform->dc, RGB(0, 0, 0));
    SetTextColor(platform->dc, RGB(255, 255, 255));
    return true;
}

void GlyphCanvas::DrawCharacter(unsigned char code, int32_t x, int32_t y) {
    if (!platform || !platform->bits) return;
    std::memset(platform->bits, 0, static_cast<size_t>(platform->cell) * platform->cell * sizeof(uint32_t));
    const char text = static_cast<char>(code);
    TextOutA(platform->dc, x, y, &text, 1);
    // GDI may batch its calls; without the flush, Coverage could read the pixels before the text
    // has reached them.
    GdiFlush();
}

uint8_t GlyphCanvas::Coverage(int32_t x, int32_t y) const {
    if (!platform || !platform->bits) return 0;
    // White text on black has equal channels, so one of them is the coverage. The caller keeps x
    // and y inside the cell; in a cell of 32, pixel (3, 2) is element 67.
    return static_cast<uint8_t>(platform->bits[y * platform->cell + x] & 0xFF);  // the blue channel
}

// AddFontResourceA returns how many fonts it added, so 0 means failure.
bool FontFiles::Add(const std::string& path) { return AddFontResourceA(path.c_str()) > 0; }

void FontFiles::Remove(const std::string& path) { RemoveFontResourceA(path.c_str()); }
