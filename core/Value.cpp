/*
 * Keeps one value in its own type and converts it to the other two views on demand. The setters
 * store one view and mark it alone as current; AsInt, AsFloat and AsString fill in a missing view
 * and set its bit. Whatever changes the value must reset the mask to the own view's bit, or later
 * reads return stale conversions. The own view's bit is therefore always set, and conversions can
 * rely on it.
 */
#include "core/Value.h"

#include "core/ClampToInt.h"
#include "core/NumberPrefix.h"
#include "core/WholeNumber.h"

#include <cstdio>

Value::Value() = default;

Value Value::FromInt(int n) {
    Value v;
    v.SetInt(n);
    return v;
}

Value Value::FromFloat(float f) {
    Value v;
    v.SetFloat(f);
    return v;
}

Value Value::FromString(const std::string& s) {
    Value v;
    v.SetString(s);
    return v;
}

Value Value::FromChars(const char* s) {
    Value v;
    v.SetChars(s);
    return v;
}

// Unlike a plain copy, this leaves the other's cached conversions behind.
Value Value::FromValue(const Value& other) {
    Value v;
    v.Assign(other);
    return v;
}

unsigned Value::OwnBit() const {
    switch (m_type) {
    case Integer: return IntValid;
    case Float: return FloatValid;
    case Text: break;
    }
    return TextValid;
}

void Value::SetInt(int n) {
    m_type = Integer;
    m_int = n;
    m_validMask = IntValid;
}

void Value::SetFloat(float f) {
    m_type = Float;
    m_float = f;
    m_validMask = FloatValid;
}

void Value::SetString(const std::string& s) {
    m_type = Text;
    m_text = s;
    m_validMask = TextValid;
}

void Value::SetChars(const char* s) { SetString(s ? s : ""); }

void Value::SetRange(const char* start, const char* end) { SetString(start ? std::string(start, end) : std::string()); }

void Value::Assign(const Value& other) {
    m_type = other.m_type;
    switch (m_type) {
    case Integer: m_int = other.m_int; break;
    case Float: m_float = other.m_float; break;
    case Text: m_text = other.m_text; break;
    }
    m_validMask = OwnBit();
}

// The views are set by hand, not converted: a cleared integer reads as "", while SetInt(0) reads
// as "0". Assign from a cleared integer takes only the 0, so the copy reads as "0".
void Value::Clear() {
    m_text.clear();
    m_int = 0;
    m_float = 0.0f;
    m_validMask = AllValid;
}

namespace {

// The whole number the text starts with, held within int.
int TextToInt(const std::string& text) {
    int n = 0;
    // The result is ignored because a number followed by other text is enough here: "12 men" gives
    // 12.
    ReadWholeNumber(text.c_str(), n);
    return n;
}

// (int)(f + 0.5), with NaN read as 0 and values beyond int held at its ends.
int FloatToInt(float f) { return ClampToInt(f + 0.5f, "a number read as a whole number"); }

// A sum of whole numbers held at int's ends instead of wrapping (told once a run).
int HeldSum(int a, int b) {
    // A double holds the sum of any two ints exactly, so INT_MAX + 1 reaches the clamp without
    // overflowing.
    return ClampToInt(static_cast<double>(a) + static_cast<double>(b), "a sum of whole numbers");
}

}  // namespace

int Value::AsInt() {
    if (!(m_validMask & IntValid)) {
        m_int = m_type == Text ? TextToInt(m_text) : FloatToInt(m_float);
        m_validMask |= IntValid;
    }
    return m_int;
}

float Value::AsFloat() {
    if (!(m_validMask & FloatValid)) {
        m_float = m_type == Text ? static_cast<float>(DecimalPrefix(m_text)) : static_cast<float>(m_int);
        m_validMask |= FloatValid;
    }
    return m_float;
}

const std::string& Value::AsString() {
    if (!(m_validMask & TextValid)) {
        // Large enough for the "%f" text of every float (FLT_MAX has 39 digits before the point).
        char buffer[64];
        // A text never gets here, since its own bit is always set; what is not an integer is a
        // float.
        if (m_type == Integer) {
            std::snprintf(buffer, sizeof buffer, "%i", m_int);
        } else {
            std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(m_float));
        }
        m_text = buffer;
        m_validMask |= TextValid;
    }
    return m_text;
}

// The other is not const because reading it in this value's type may fill its cache.
void Value::Add(Value& other) {
    switch (m_type) {
    case Integer: m_int = HeldSum(m_int, other.AsInt()); break;
    case Float: m_float += other.AsFloat(); break;
    case Text: m_text += other.AsString(); break;
    }
    // An integer 5 already read as "5" becomes 7 after adding 2, so the cached "5" must no longer
    // count.
    m_validMask = OwnBit();
}

void Value::AddString(const std::string& s) {
    if (m_type == Text) {
        m_text += s;
        m_validMask = TextValid;
        return;
    }
    // A number needs the text converted first: 5 plus "12 men" goes through a temporary text value
    // and gives 17.
    Value other = FromString(s);
    Add(other);
}

void Value::AddChars(const char* s) {
    if (s) {
        AddString(s);
    }
}

Value Value::Plus(Value& other) const {
    Value sum = *this;
    sum.Add(other);
    return sum;
}

Value& Value::Increment() {
    if (m_type == Integer) {
        SetInt(HeldSum(m_int, 1));
    } else if (m_type == Float) {
        SetFloat(m_float + 1.0f);
    }
    return *this;
}

Value& Value::Decrement() {
    if (m_type == Integer) {
        SetInt(HeldSum(m_int, -1));
    } else if (m_type == Float) {
        // Going through the setter also drops the cached integer and text.
        SetFloat(m_float - 1.0f);
    } else if (!m_text.empty()) {
        m_text.pop_back();
        m_validMask = TextValid;
    }
    return *this;
}

Value Value::PostIncrement() {
    Value before = *this;
    Increment();
    return before;
}

Value Value::PostDecrement() {
    Value before = *this;
    Decrement();
    return before;
}
