#include <ft2build.h>
#include FT_FREETYPE_H

#include <strings.h>

#include <algorithm>
#include <list>
#include <vector>

#include "core/GamePath.h"
#include "render/FontFiles.h"
#include "render/GlyphCanvas.h"

// The host stand-in for GDI: font files added by path are known by their family name; a face that
// no added file has falls back to a plain sans-serif face, as GDI's font mapper substitutes one.
namespace {

struct AddedFont {
    std::string path;    // the game path it was added with
    std::string native;  // the file
    std::string family;
};

constexpr const char* FallbackFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

std::list<AddedFont>& AddedFonts() {
    static std::list<AddedFont> fonts;
    return fonts;
}

// The added file of the family (without regard to case), else the first fallback that exists.
std::vector<std::string> Candidates(const std::string& face) {
    std::vector<std::string> files;
    for (const AddedFont& font : AddedFonts())
        if (strcasecmp(font.family.c_str(), face.c_str()) == 0) files.push_back(font.native);
    for (const char* file : FallbackFiles) files.emplace_back(file);
    for (const AddedFont& font : AddedFonts()) files.push_back(font.native);
    return files;
}

// The first candidate FreeType opens for the face, as file; null when none does.
FT_Face OpenResolved(const std::string& face, std::string& file) {
    if (!Library()) return nullptr;
    for (const std::string& candidate : Candidates(face)) {
        FT_Face opened = nullptr;
        if (FT_New_Face(Library(), candidate.c_str(), 0, &opened) == 0) {
            file = candidate;
            return opened;
        }
    }
    return nullptr;
}

}  // namespace

struct GlyphCanvas::Platform {
    FT_Face face = nullptr;
    int32_t cell = 0;
    int32_t ascent = 0;
    std::vector<uint8_t> pixels;

    ~Platform() {
        if (face) FT_Done_Face(face);
    }
};

GlyphCanvas::GlyphCanvas() : platform(nullptr) {}

GlyphCanvas::~GlyphCanvas() { delete platform; }

bool GlyphCanvas::Open(const std::string& face, int32_t cellHeight, int32_t cell) {
    delete platform;
    platform = new Platform;
    if (cellHeight <= 0 || cell <= 0) return false;
    std::string file;
    platform->face = OpenResolved(face, file);
    if (!platform->face) return false;
    // Scaled as GDI scales a positive height: ascender and descender together fill the cell height.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = static_cast<FT_Long>(cellHeight) * 64;
    if (FT_Request_Size(platform->face, &request) != 0) return false;
    platform->cell = cell;
    platform->ascent = static_cast<int32_t>(platform->face->size->metrics.ascender >> 6);
    platform->pixels.assign(static_cast<size_t>(cell) * cell, 0);
    return true;
}

std::string GlyphCanvas::ResolveFace(const std::string& face, int32_t) {
    std::string file;
    const FT_Face opened = OpenResolved(face, file);
    if (opened) FT_Done_Face(opened);
    return file;
}

void GlyphCanvas::DrawCharacter(unsigned char code, int32_t x, int32_t y) {
    if (!platform || !platform->face) return;
    std::fill(platform->pixels.begin(), platform->pixels.end(), 0);
    // The game's text is in the Windows Latin-1 range; FreeType wants Unicode.
    if (FT_Load_Char(platform->face, code, FT_LOAD_RENDER) != 0) return;
    const FT_GlyphSlot glyph = platform->face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    const int32_t left = x + glyph->bitmap_left;
    const int32_t top = y + platform->ascent - glyph->bitmap_top;
    const int32_t cell = platform->cell;
    for (int32_t row = 0; row < static_cast<int32_t>(bitmap.rows); ++row)
        for (int32_t column = 0; column < static_cast<int32_t>(bitmap.width); ++column) {
            const int32_t px = left + column;
            const int32_t py = top + row;
            if (px < 0 || py < 0 || px >= cell || py >= cell) continue;
            platform->pixels[static_cast<size_t>(py) * cell + px] = bitmap.buffer[row * bitmap.pitch + column];
        }
}

uint8_t GlyphCanvas::Coverage(int32_t x, int32_t y) const {
    if (!platform || platform->pixels.empty()) return 0;
    return platform->pixels[static_cast<size_t>(y) * platform->cell + x];
}

bool FontFiles::Add(const std::string& path) {
    const std::string native = ToNativePath(path);
    FT_Face face = nullptr;
    if (!Library() || FT_New_Face(Library(), native.c_str(), 0, &face) != 0) return false;
    const std::string family = face->family_name ? face->family_name : "";
    FT_Done_Face(face);
    AddedFonts().push_front({path, native, family});
    return true;
}

void FontFiles::Remove(const std::string& path) {
    std::list<AddedFont>& fonts = AddedFonts();
    const auto found =
        std::find_if(fonts.begin(), fonts.end(), [&](const AddedFont& font) { return font.path == path; });
    if (found != fonts.end()) fonts.erase(found);
}
