#pragma once

#include <string>

// One value that is an integer, a float or a text and can be read as any of the three. A view
// other than the value's own is converted on its first read and cached until the value changes;
// a conversion always starts from the value's own view.
class Value {
public:
    enum ValueType { Integer = 0, Float = 1, Text = 2 };
    // validMask bits: which views are current.
    enum : unsigned { TextValid = 1, FloatValid = 2, IntValid = 4, AllValid = 7 };

    Value();  // an empty text whose three views are all current
    static Value FromInt(int n);
    static Value FromIntRef(const int& n) { return FromInt(n); }
    static Value FromFloat(float f);
    static Value FromString(const std::string& s);
    static Value FromChars(const char* s);
    static Value FromValue(const Value& other);

    ValueType Type() const { return m_type; }

    void SetInt(int n);
    void SetFloat(float f);
    void SetString(const std::string& s);
    void SetChars(const char* s);  // a null s gives ""
    // The characters from start up to end; a null start gives "".
    void SetRange(const char* start, const char* end);
    // Takes the other's type and only its own view; the other views are recomputed when read.
    void Assign(const Value& other);
    // Empties all three views (all current) and keeps the type.
    void Clear();

    // text: the whole number it starts with (atoi's); float: (int)(f + 0.5). NaN gives 0; numbers
    // beyond int give INT_MIN or INT_MAX.
    int AsInt();
    // text: the decimal it starts with (atof's, but "nan", "inf" and hexadecimal are no numbers and
    // read 0; beyond a float's range it is held at its largest); integer: (float)i
    float AsFloat();
    const std::string& AsString();  // integer: "%i"; float: "%f"

    // Adds in the value's own type: a text appends the other's text, a number adds the other's
    // number of the same kind. The type never changes; a sum of integers beyond int is held at its
    // ends (told once a run), as are ++ and --.
    void Add(Value& other);
    Value& operator+=(Value& other) {
        Add(other);
        return *this;
    }
    void AddString(const std::string& s);
    void AddChars(const char* s);  // a null s adds nothing
    Value Plus(Value& other) const;

    // Numbers step by one; a text is unchanged by ++ and loses its last character by --.
    Value& Increment();
    Value& Decrement();
    Value& operator++() { return Increment(); }
    Value& operator--() { return Decrement(); }
    Value PostIncrement();
    Value PostDecrement();
    Value operator++(int) { return PostIncrement(); }
    Value operator--(int) { return PostDecrement(); }

private:
    unsigned OwnBit() const;

    ValueType m_type = Text;
    std::string m_text;
    int m_int = 0;
    float m_float = 0.0f;
    unsigned m_validMask = AllValid;
};
