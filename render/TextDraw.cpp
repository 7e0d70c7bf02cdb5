/*
 * Turns a label's text into textured glyph quads and draws them in one call. Draw resolves the
 * font first, because WriteGlyphs dereferences it, then has the vertices written and binds the
 * atlas, buffer and shader. WriteGlyphs takes the text line by line from LayoutLine and reads
 * colour changes from markers embedded in each line. One shader, created by the first label that
 * draws text, serves every label until ReleaseShader.
 */
#include "render/BufferBinding.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/ShaderProgram.h"
#include "render/SpriteQuad.h"
#include "render/Text.h"

namespace {

struct TextVertex {
    float x, y;
    PackedColor colour;
    float u, v;
};
static_assert(sizeof(TextVertex) == 20, "text vertices are 20 bytes");

constexpr int32_t VerticesPerGlyph = 6;
// Spare vertices, enough for 32 more glyphs: a 10-byte text gets 60 + 192 = 252, so it can grow to
// 42 bytes before the buffer is created again.
constexpr int32_t BufferHeadroom = 192;
constexpr float CellUnit = 1.0f / 16.0f;

ShaderProgram* textShader = nullptr;

const VertexFormat& TextVertexFormat() {
    static const VertexFormat format{{VertexElementType::Float2, VertexUsage::Position},
                                     {VertexElementType::Color, VertexUsage::Color},
                                     {VertexElementType::Float2, VertexUsage::TexCoord}};
    return format;
}

// Two triangles (top-left, top-right, bottom-left) and (bottom-left, top-right, bottom-right), over
// the code's cell less the font's inset on each side.
TextVertex* AddGlyph(TextVertex* out, float x, float y, float side, unsigned char code, float inset,
                     PackedColor colour) {
    // The atlas is a 16 by 16 grid indexed by character code: 65 is column 1, row 4, so its cell
    // starts at u = 0.0625 and v = 0.25 before the inset.
    const float u = static_cast<float>(code % 16) * CellUnit + inset;
    const float v = static_cast<float>(code / 16) * CellUnit + inset;
    const float span = CellUnit - 2.0f * inset;
    const TextVertex topLeft{x, y, colour, u, v};
    const TextVertex topRight{x + side, y, colour, u + span, v};
    const TextVertex bottomLeft{x, y + side, colour, u, v + span};
    const TextVertex bottomRight{x + side, y + side, colour, u + span, v + span};
    *out++ = topLeft;
    *out++ = topRight;
    *out++ = bottomLeft;
    *out++ = bottomLeft;
    *out++ = topRight;
    *out++ = bottomRight;
    return out;
}

}  // namespace

bool Text::WriteGlyphs(const std::string& text) {
    const auto length = static_cast<int32_t>(text.size());
    if (bufferCapacity < VerticesPerGlyph * length) {
        // Zeroed before the attempt, so that after a failed Create the next draw tries again
        // rather than trusting the old capacity.
        bufferCapacity = 0;
        const int32_t capacity = VerticesPerGlyph * length + BufferHeadroom;
        if (!buffer.Create(capacity, TextVertexFormat(), sizeof(TextVertex), dynamic, true)) return false;
        bufferCapacity = capacity;
    }
    VertexBufferLock lock(buffer, true);
    void* data = nullptr;
    if (!lock.GetData(data)) return false;
    auto* out = static_cast<TextVertex*>(data);
    TextVertex* const first = out;
    const float left = x + SpritePixelOffset;
    float penY = y + SpritePixelOffset;
    // Declared outside the line loop because a colour carries over line breaks: LayoutLine skips
    // runs that lie before the line it lays out.
    PackedColor colour = DefaultTextColour;
    for (int32_t start = 0; start < length;) {
        const LaidOutLine line = LayoutLine(text, runs, start, true, *font, Metrics());
        start += line.consumed;
        float penX = left;
        for (size_t i = 0; i < line.text.size(); ++i) {
            // A marker is accepted only when all its bytes are present, since ReadColourMarker
            // reads past the first one unchecked.
            if (line.text[i] == ColourMarker && i + ColourMarkerLength <= line.text.size()) {
                colour = ReadColourMarker(line.text, i);
                // One less than the marker length, because the loop's own increment steps over the
                // last byte.
                i += ColourMarkerLength - 1;
                continue;
            }
            const auto code = static_cast<unsigned char>(line.text[i]);
            out = AddGlyph(out, penX, penY, glyphSize, code, font->cellInset, colour);
            // The quad is a square of glyphSize, but the pen moves by the character's own advance,
            // so neighbouring quads may overlap.
            penX += GlyphAdvance(*font, Metrics(), code);
        }
        penY += glyphSize;
    }
    // Counted from what was written, not from the text length: line breaks and control characters
    // yield no quad, and Draw stops when the count is 0.
    vertexCount = static_cast<int32_t>(out - first);
    return true;
}

void Text::Draw() {
    const std::string text = AsString();
    if (text.empty()) return;
    if (!textShader) {
        textShader = new ShaderProgram;
        // The empty pixel name leaves that stage out.
        textShader->Load("data\\shaders\\gbfont", "");
    }
    ResolveFont();
    if (!font || !WriteGlyphs(text) || vertexCount == 0) return;
    Graphics::SetCullMode(CullMode::None);
    font->atlas.Bind(0);
    buffer.Bind();
    textShader->Bind();
    // Three vertices make a triangle, so 10 glyphs with 60 vertices draw 20 triangles.
    Graphics::DrawTriangles(static_cast<uint32_t>(vertexCount / 3), 0);
}

void Text::ReleaseShader() {
    delete textShader;
    // Nulling the pointer lets a later Draw create and load the shader again.
    textShader = nullptr;
}
