/*
 * Keeps a label's text, style and colour runs consistent while they are edited. Style setters that
 * affect the face only mark the font dirty; ResolveFont does the lookup when the label is measured
 * or drawn. Runs are kept by byte position in the text, so operations that replace the text also
 * drop the runs that no longer fit it, and appending shifts the added ones.
 */
#include "render/Text.h"

#include <cctype>

#include "render/Font.h"

Text::Text() = default;
Text::Text(const Value& value) : Value(value) {}
Text::Text(int value) : Value(Value::FromInt(value)) {}
Text::Text(float value) : Value(Value::FromFloat(value)) {}
Text::Text(const std::string& value) : Value(Value::FromString(value)) {}
Text::Text(const char* value) : Value(Value::FromChars(value)) {}

// CopyStyle leaves out dynamic and glyphSize, so they are copied here. The buffer, its capacity
// and the vertex count start at their defaults, which makes the copy create its own buffer on its
// first draw.
Text::Text(const Text& other) : Value(other) {
    dynamic = other.dynamic;
    CopyStyle(other);
    glyphSize = other.glyphSize;
}

Text& Text::operator=(const Text& other) {
    if (this != &other) {
        Value::operator=(other);
        dynamic = other.dynamic;
        CopyStyle(other);
        glyphSize = other.glyphSize;
    }
    return *this;
}

Text::~Text() = default;

void Text::SetDefaults() {
    fixedAdvance = 0.5f;
    x = y = 0.0f;
    wrapWidth = 0.0f;
    dynamic = false;
    face.clear();
    size = glyphSize = 16.0f;
    fixedWidth = false;
    runs.clear();
    fontDirty = true;
}

void Text::SetSize(float newSize) {
    size = glyphSize = newSize;
    fontDirty = true;
}

void Text::SetFont(const std::string& newFace) {
    face = newFace;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 may be.
    for (char& c : face) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    fontDirty = true;
}

void Text::SetFixedWidth(bool fixed, float advance) {
    fixedWidth = fixed;
    fixedAdvance = advance;
    fontDirty = true;
}

void Text::SetPosition(float left, float top) {
    x = left;
    y = top;
}

void Text::SetWrapWidth(float width) { wrapWidth = width; }
// Takes effect when WriteGlyphs next creates the buffer; one that is already large enough is
// reused as it was made.
void Text::SetDynamic(bool on) { dynamic = on; }

// The run starts at the current byte length, so it colours text appended later: on "ab" it is
// placed at 2. A second call before the text grows replaces that colour instead of adding a run at
// the same position.
void Text::SetColor(PackedColor colour) {
    const auto end = static_cast<int32_t>(AsString().size());
    if (end == 0) runs.clear();
    if (!runs.empty() && runs.back().position == end)
        runs.back().colour = colour;
    else
        runs.push_back({end, colour});
}

// Run positions refer to the text that has just been replaced; only a run at 0 is sure to fit the
// new one.
void Text::KeepLeadingRunOnly() {
    if (!runs.empty() && runs.front().position == 0)
        runs.resize(1);
    else
        runs.clear();
}

void Text::SetValue(const Value& value) {
    Value::Assign(value);
    KeepLeadingRunOnly();
}

void Text::SetInt(int value) {
    Value::SetInt(value);
    KeepLeadingRunOnly();
}

void Text::SetFloat(float value) {
    Value::SetFloat(value);
    KeepLeadingRunOnly();
}

void Text::SetString(const std::string& value) {
    Value::SetString(value);
    KeepLeadingRunOnly();
}

void Text::SetChars(const char* value) {
    Value::SetChars(value);
    KeepLeadingRunOnly();
}

void Text::Append(const Text& other) {
    const auto oldLength = static_cast<int32_t>(AsString().size());
    // The other's run at 0 will land exactly on this text's end, so a run already there is dropped
    // to keep one colour at the joint.
    if (!runs.empty() && runs.back().position == oldLength && !other.runs.empty() && other.runs.front().position == 0)
        runs.pop_back();
    Text copy(other);  // AsString may cache a view
    AddString(copy.AsString());
    // With an old length of 2, the other's runs at 0 and 1 become 2 and 3, which keeps the list in
    // ascending order as LayoutLine needs.
    for (const ColorRun& run : other.runs) runs.push_back({run.position + oldLength, run.colour});
}

Text Text::Concat(const Text& other) const {
    Text joined(*this);
    joined.Append(other);
    return joined;
}

// The font pointer, its generation and the dirty flag travel together, so a lookup that is still
// valid is not repeated. When the other has no runs, this label keeps its own run at 0.
void Text::CopyStyle(const Text& other) {
    font = other.font;
    fontGeneration = other.fontGeneration;
    fixedAdvance = other.fixedAdvance;
    x = other.x;
    y = other.y;
    wrapWidth = other.wrapWidth;
    fontDirty = other.fontDirty;
    face = other.face;
    size = other.size;
    fixedWidth = other.fixedWidth;
    if (other.runs.empty())
        KeepLeadingRunOnly();
    else
        runs = other.runs;
}

// Unlike operator=, this leaves dynamic and glyphSize as they were.
void Text::Assign(const Text& other) {
    Value::Assign(other);
    CopyStyle(other);
}

void Text::Clear() {
    Value::Clear();
    runs.clear();
}

// The generation check stops a pointer from an earlier state of the font cache from being used. A
// null result is remembered too, and is looked up again only after a style change or a new
// generation.
void Text::ResolveFont() {
    if (!fontDirty && fontGeneration == Font::CacheGeneration()) return;
    font = Font::Get(face, size, fixedWidth);
    fontGeneration = Font::CacheGeneration();
    fontDirty = false;
}

void Text::Measure(float& left, float& top, float& right, float& bottom) {
    ResolveFont();
    left = right = x;
    top = bottom = y;
    if (!font) return;
    // Colour runs play no part in the extent, so only the text, font and metrics are passed.
    const TextExtent extent = MeasureLines(AsString(), *font, Metrics());
    right = x + extent.width;
    bottom = y + extent.height;
}
