/*
 * Turns each requested face and size into a glyph atlas that is drawn once and then reused. A
 * request goes first through the map of earlier requests, then through the search by resolved
 * platform font, and only then is a new atlas drawn from a GlyphCanvas into a locked texture. The
 * map holds pointers into the font list, so the two are cleared together, and a generation counter
 * tells holders of such pointers that they have expired.
 */
#include "render/Font.h"

#include <cstdlib>
#include <list>
#include <map>
#include <tuple>

#include "core/ClampToInt.h"
#include "core/DataFault.h"
#include "render/DeviceCallbacks.h"
#include "render/GlyphCanvas.h"
#include "render/TextureLock.h"

namespace {

constexpr const char* DefaultFace = "Ariel";
constexpr size_t LongestFace = 30;

// Newest first, one font per atlas; elements never move. Never destroyed: the release at exit
// clears it after the static objects made later than its registration would have gone.
std::list<Font>& Cache() {
    static std::list<Font>* const fonts = new std::list<Font>;
    return *fonts;
}

// The font each face, pixel height and width flag asked for was given, so that a face is resolved
// once.
using AskedFont = std::tuple<std::string, int32_t, bool>;
std::map<AskedFont, const Font*>& Given() {
    // Left undestroyed like the font list; ClearCache empties both.
    static std::map<AskedFont, const Font*>* const given = new std::map<AskedFont, const Font*>;
    return *given;
}

// The cached font drawn from the same platform font, or null.
const Font* FindResolved(const std::string& resolvedFace, int32_t pixelHeight, bool fixedWidth) {
    for (const Font& font : Cache())
        if (font.pixelHeight == pixelHeight && font.resolvedFace == resolvedFace && font.fixedWidth == fixedWidth)
            return &font;
    return nullptr;
}

// The cached font closest to the one asked for: the same width flag first, then the nearest pixel
// height. Null only when the cache is empty.
const Font* Nearest(int32_t pixelHeight, bool fixedWidth) {
    const Font* nearest = nullptr;
    const auto distance = [&](const Font& font) {
        // The penalty of 1 << 20 outweighs every height difference, as heights run from 5 to 64.
        // Asked for 32 with 16 and 64 cached, the distances are 16 and 32, so 16 wins; on a tie
        // the newest font stays.
        return (font.fixedWidth == fixedWidth ? 0 : 1 << 20) + std::abs(font.pixelHeight - pixelHeight);
    };
    for (const Font& font : Cache())
        if (!nearest || distance(font) < distance(*nearest)) nearest = &font;
    return nearest;
}

uint32_t generation = 0;
bool clearRegistered = false;

struct InkColumns {
    int32_t left = -1;
    int32_t right = -1;
    bool Any() const { return left >= 0; }
};

// Scans columns left to right and leaves a column at its first inked pixel, so left keeps the
// first inked column and right ends at the last. A blank cell leaves both at -1.
InkColumns FindInk(const GlyphCanvas& canvas, int32_t cell) {
    InkColumns ink;
    for (int32_t x = 0; x < cell; ++x)
        for (int32_t y = 0; y < cell; ++y)
            if (canvas.Coverage(x, y) != 0) {
                if (!ink.Any()) ink.left = x;
                ink.right = x;
                break;
            }
    return ink;
}

void CopyCell(const GlyphCanvas& canvas, int32_t cell, int code, unsigned char* data, int32_t rowPitch,
              int32_t bitsPerTexel) {
    // Code 65 with a cell of 32 lies in column 1, row 4, so its cell starts at texel (32, 128).
    const int32_t left = code % 16 * cell;
    const int32_t top = code / 16 * cell;
    for (int32_t y = 0; y < cell; ++y) {
        unsigned char* row = data + static_cast<size_t>(top + y) * rowPitch;
        for (int32_t x = 0; x < cell; ++x) {
            const uint32_t coverage = canvas.Coverage(x, y);
            // With 16 bits only the top four bits of the coverage survive: 0xAB becomes 0xAFFF.
            if (bitsPerTexel == 32)
                reinterpret_cast<uint32_t*>(row)[left + x] = coverage << 24 | 0xFFFFFF;
            else
                reinterpret_cast<uint16_t*>(row)[left + x] = static_cast<uint16_t>(coverage << 8 | 0x0FFF);
        }
    }
}

// Draws each code, measures its ink, draws it again at its place in the cell and copies the cell.
bool DrawAtlas(Font& font, int32_t cell) {
    GlyphCanvas canvas;
    // One pixel less than the font's height, because glyphs are drawn from row 1 and must still
    // end inside the cell.
    if (!canvas.Open(font.face, font.pixelHeight - 1, cell)) return false;
    TextureLock lock(font.atlas, false, true);
    void* data = nullptr;
    int32_t rowPitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
    if (!lock.GetInfo(data, rowPitch, slicePitch, bits, width, height, depth) || (bits != 16 && bits != 32))
        return false;
    for (int code = 0; code < 256; ++code) {
        const unsigned char drawn = code <= 32 ? ' ' : static_cast<unsigned char>(code);
        canvas.DrawCharacter(drawn, 1, 1);
        const InkColumns ink = FindInk(canvas, cell);
        // A space has no ink to measure, so it gets 30 percent of the cell: 9 pixels for a cell of
        // 32. Ink in columns 3 to 9 gives 8, its seven columns and one of spacing.
        if (code == 32)
            font.widths[code] = static_cast<int32_t>(static_cast<float>(cell) * 0.3f);
        else
            font.widths[code] = ink.Any() ? ink.right - ink.left + 2 : 0;
        // Fixed-width fonts centre the ink; the others put its left edge at column 1.
        const int32_t x = font.fixedWidth ? (cell - 1 - ink.right - ink.left) / 2 + 1 : 2 - ink.left;
        // The measuring pass drew at 1, so drawing at x moves the ink by x - 1: proportional ink
        // found at column 3 is redrawn at -1 and starts at column 1. A blank glyph has no valid x
        // and keeps its empty first drawing.
        if (ink.Any()) canvas.DrawCharacter(drawn, x, 1);
        CopyCell(canvas, cell, code, static_cast<unsigned char*>(data), rowPitch, bits);
    }
    return true;
}

}  // namespace

int32_t FontCellSize(float size) {
    const int32_t scaled = ClampToInt(size * 1.5f + 0.1f, "a text size");
    int32_t cell = 1;
    // Rounds down to a power of two: size 20 scales to 30 and gives 16, size 22 scales to 33 and
    // gives 32.
    for (int32_t value = scaled; value > 1; value >>= 1) cell <<= 1;
    return cell < 16 ? 16 : cell > 64 ? 64 : cell;
}

int32_t FontPixelHeight(float size) {
    const int32_t height = size < 16.0f ? ClampToInt(size, "a text size") : FontCellSize(size);
    return height < 5 ? 5 : height;
}

const Font* Font::Get(const std::string& face, float size, bool fixedWidth) {
    if (size < 2.0f || face.size() > LongestFace) return nullptr;
    if (!clearRegistered) {
        Graphics::OnShutdown(ClearCache);
        clearRegistered = true;
    }
    const std::string name = face.empty() ? DefaultFace : face;
    const int32_t cell = FontCellSize(size);
    const int32_t pixelHeight = FontPixelHeight(size);
    const AskedFont asked{name, pixelHeight, fixedWidth};
    const auto given = Given().find(asked);
    if (given != Given().end()) return given->second;

    // Resolved at the same height DrawAtlas opens, so the name belongs to the font that is drawn.
    const std::string resolvedFace = GlyphCanvas::ResolveFace(name, pixelHeight - 1);
    if (resolvedFace.empty()) return nullptr;
    const Font* found = FindResolved(resolvedFace, pixelHeight, fixedWidth);
    if (!found && Cache().size() >= MaxFontAtlases) {
        ReportDataFault("fonts", 0,
                        "more than " + std::to_string(MaxFontAtlases) +
                            " faces and sizes asked for; the others are drawn with the nearest font made");
        found = Nearest(pixelHeight, fixedWidth);
    }
    if (found) {
        Given().emplace(asked, found);
        return found;
    }

    Font made;
    made.face = name;
    made.resolvedFace = resolvedFace;
    made.pixelHeight = pixelHeight;
    made.fixedWidth = fixedWidth;
    if (!made.atlas.Create(cell * 16, cell * 16, TextureKind::RGBA, 1, false)) return nullptr;
    made.atlas.SetAddressMode(false, false, true);
    const bool filtered = size >= 32.0f;
    made.atlas.SetFilter(filtered ? TextureFilter::Anisotropic : TextureFilter::Point);
    made.cellInset = filtered ? 0.5f / static_cast<float>(cell * 16) : 0.0f;
    // The font enters the cache only once fully drawn, so a failure leaves no half-made entry and
    // a later request tries again.
    if (!DrawAtlas(made, cell)) return nullptr;
    Cache().push_front(made);
    Given().emplace(asked, &Cache().front());
    return &Cache().front();
}

std::size_t Font::AtlasCount() { return Cache().size(); }

void Font::ClearCache() {
    Given().clear();
    Cache().clear();
    ++generation;
}

uint32_t Font::CacheGeneration() { return generation; }
