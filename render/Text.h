#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "render/PackedColor.h"
#include "render/TextLayout.h"
#include "render/VertexBuffer.h"

struct Font;

// A text label: its Value is the text; position, size, face, wrap width and colour runs style it.
// Drawing lays the text out and writes its glyph quads into the label's own vertex buffer, drawn in
// one call with the shared text shader. Copies take the value and the style, not the buffer.
class Text : public Value {
public:
    Text();
    explicit Text(const Value& value);
    explicit Text(int value);
    explicit Text(float value);
    explicit Text(const std::string& value);
    explicit Text(const char* value);
    Text(const Text& other);
    Text& operator=(const Text& other);
    ~Text();
    static Text FromText(const Text& other) { return Text(other); }

    void SetDefaults();
    void SetSize(float size);               // the font size and the glyph size
    void SetFont(const std::string& face);  // kept in lower case; empty: the default face
    void SetFixedWidth(bool fixed, float advance);
    void SetPosition(float left, float top);
    void SetWrapWidth(float width);  // 0: no wrapping
    void SetDynamic(bool on);        // the glyph buffer is made dynamic
    // A colour run at the current end of the text (replacing one already there); on an empty text
    // every run goes first.
    void SetColor(PackedColor colour);

    // These replace the text; a run at position 0 is kept, the others go.
    void SetValue(const Value& value);
    void SetInt(int value);
    void SetFloat(float value);
    void SetString(const std::string& value);
    void SetChars(const char* value);

    // This text followed by the other, its runs moved along.
    void Append(const Text& other);
    Text Concat(const Text& other) const;
    void CopyStyle(const Text& other);
    void Assign(const Text& other);
    void Clear();  // no text, no runs

    // Looks the font up again when the style changed (or the font cache was cleared).
    void ResolveFont();
    // The laid-out extent; all four at the position without a font.
    void Measure(float& left, float& top, float& right, float& bottom);
    void Draw();
    // Frees the shared text shader (at shutdown).
    static void ReleaseShader();

    const std::vector<ColorRun>& Runs() const { return runs; }
    float X() const { return x; }
    float Y() const { return y; }
    float GlyphSize() const { return glyphSize; }
    const std::string& Face() const { return face; }

private:
    void KeepLeadingRunOnly();
    TextMetrics Metrics() const { return {glyphSize, fixedAdvance, wrapWidth}; }
    bool WriteGlyphs(const std::string& text);  // fills the buffer; false when it cannot be had

    float fixedAdvance = 0.5f;
    float x = 0.0f, y = 0.0f;
    float wrapWidth = 0.0f;
    bool dynamic = false;
    const Font* font = nullptr;
    uint32_t fontGeneration = 0;
    std::string face;
    float size = 16.0f;
    bool fixedWidth = false;
    float glyphSize = 16.0f;
    bool fontDirty = true;
    VertexBuffer buffer;
    int32_t bufferCapacity = 0;
    int32_t vertexCount = 0;
    std::vector<ColorRun> runs;
};
