/*
 * Checks a value that holds an integer, a float or a text and can be read as any of the three.
 * Views are cached once read, so many tests read a value, change it and read it again to catch a
 * view that was not renewed. A sum takes the type of its left side and converts the right side to
 * it, and integer results stop at the ends of int instead of wrapping.
 */
#include "core/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

TEST(Value, DefaultIsAnEmptyTextWithEveryViewCurrent) {
    Value v;
    EXPECT_EQ(v.Type(), Value::Text);
    EXPECT_EQ(v.AsString(), "");
    EXPECT_EQ(v.AsInt(), 0);
    EXPECT_FLOAT_EQ(v.AsFloat(), 0.0f);
}

// One value with all three views expected of it; the name only labels a failure.
struct ViewCase {
    const char* name;
    Value value;
    int asInt;
    float asFloat;
    const char* asString;
};

TEST(Value, ViewsTable) {
    // A float becomes an int by adding 0.5 and cutting off the fraction: 2.5 gives 3.0 and so 3,
    // while -2.7 gives -2.2 and so -2, not -3. Text takes another way and is not rounded: "3.75"
    // gives 3, and "1e999" gives 1 because the integer stops at the letter, while its float view
    // is held at the largest float.
    const ViewCase cases[] = {
        {"float 2.5", Value::FromFloat(2.5f), 3, 2.5f, "2.500000"},
        {"float -2.5 (adds 0.5, truncates)", Value::FromFloat(-2.5f), -2, -2.5f, "-2.500000"},
        {"float -2.7", Value::FromFloat(-2.7f), -2, -2.7f, "-2.700000"},
        {"float 0.49", Value::FromFloat(0.49f), 0, 0.49f, "0.490000"},
        {"integer 7", Value::FromInt(7), 7, 7.0f, "7"},
        {"integer -12", Value::FromInt(-12), -12, -12.0f, "-12"},
        {"text 12abc", Value::FromString("12abc"), 12, 12.0f, "12abc"},
        {"text 3.75", Value::FromChars("3.75"), 3, 3.75f, "3.75"},
        {"empty text", Value::FromString(""), 0, 0.0f, ""},
        {"letters", Value::FromChars("abc"), 0, 0.0f, "abc"},
        // What is no number in the game's files is none here either.
        {"text nan", Value::FromChars("nan"), 0, 0.0f, "nan"},
        {"text inf", Value::FromChars("inf"), 0, 0.0f, "inf"},
        {"text hexadecimal", Value::FromChars("0x1p4"), 0, 0.0f, "0x1p4"},
        {"text beyond a float", Value::FromChars("1e999"), 1, 3.4028235e38f, "1e999"},
    };
    for (const ViewCase& c : cases) {
        // The three views are read from the same copy, so a view cached by one read must not upset
        // the next.
        Value v = c.value;
        EXPECT_EQ(v.AsInt(), c.asInt) << c.name;
        EXPECT_FLOAT_EQ(v.AsFloat(), c.asFloat) << c.name;
        EXPECT_EQ(v.AsString(), c.asString) << c.name;
    }
    // The largest float does not fit the game's 32-character text buffer; it is formatted in full.
    Value big = Value::FromFloat(3.4e38f);
    EXPECT_EQ(big.AsString().substr(0, 4), "3399");
    // 39 digits before the point, the point itself and 6 decimals make 46.
    EXPECT_EQ(big.AsString().size(), 46u);
}

struct IntCase {
    const char* name;
    Value value;
    int asInt;
};

TEST(Value, NumbersBeyondIntAreHeldAtItsEnds) {
    // NaN has no nearest end and becomes 0. The row for -2^31 is the lowest int itself: adding 0.5
    // in double precision and truncating would give -2147483647, one too high.
    const IntCase cases[] = {
        {"NaN", Value::FromFloat(std::numeric_limits<float>::quiet_NaN()), 0},
        {"infinity", Value::FromFloat(std::numeric_limits<float>::infinity()), INT_MAX},
        {"minus infinity", Value::FromFloat(-std::numeric_limits<float>::infinity()), INT_MIN},
        {"3e9", Value::FromFloat(3e9f), INT_MAX},
        {"-3e9", Value::FromFloat(-3e9f), INT_MIN},
        {"-2^31", Value::FromFloat(-2147483648.0f), INT_MIN},
        {"2^30", Value::FromFloat(1073741824.0f), 1073741824},
        {"text beyond int", Value::FromString("99999999999"), INT_MAX},
        {"text below int", Value::FromString("-99999999999"), INT_MIN},
    };
    for (const IntCase& c : cases) {
        Value v = c.value;
        EXPECT_EQ(v.AsInt(), c.asInt) << c.name;
    }
}

TEST(Value, NullCharactersReadAsAnEmptyText) {
    Value v = Value::FromChars(nullptr);
    EXPECT_EQ(v.Type(), Value::Text);
    EXPECT_EQ(v.AsString(), "");
    v.SetString("ab");
    v.AddChars(nullptr);
    EXPECT_EQ(v.AsString(), "ab");
    Value n = Value::FromInt(4);
    // A null text adds nothing to a number either, so 4 stays 4.
    n.AddChars(nullptr);
    EXPECT_EQ(n.AsInt(), 4);
}

TEST(Value, ChangesInvalidateTheCachedViews) {
    Value v = Value::FromChars("5");
    // This read fills the integer view with 5. AddChars then has to drop it, or the read after the
    // change would still give 5 instead of 51.
    EXPECT_EQ(v.AsInt(), 5);
    // The value is a text, so "1" is appended rather than added.
    v.AddChars("1");
    EXPECT_EQ(v.AsString(), "51");
    EXPECT_EQ(v.AsInt(), 51);
    v.SetFloat(1.5f);
    EXPECT_EQ(v.AsString(), "1.500000");
    v.SetInt(4);
    EXPECT_FLOAT_EQ(v.AsFloat(), 4.0f);
    // Two null pointers make an empty range, and the value turns from an integer into a text.
    v.SetRange(nullptr, nullptr);
    EXPECT_EQ(v.Type(), Value::Text);
    EXPECT_EQ(v.AsString(), "");
    const char* text = "hello world";
    // The end pointer is not part of the range: offsets 6 to 8 are taken, and the "l" at offset 9
    // is left out.
    v.SetRange(text + 6, text + 9);
    EXPECT_EQ(v.AsString(), "wor");
}

TEST(Value, AssignCopiesOnlyTheOwnView) {
    Value source = Value::FromInt(9);
    EXPECT_EQ(source.AsString(), "9");  // cache a text view in the source
    Value target = Value::FromChars("old");
    target.Assign(source);
    EXPECT_EQ(target.Type(), Value::Integer);
    EXPECT_EQ(target.AsString(), "9");  // recomputed, not the stale "old"
    const Value copy = Value::FromValue(Value::FromFloat(0.25f));
    EXPECT_EQ(copy.Type(), Value::Float);
}

TEST(Value, ClearKeepsTheTypeAndMarksTheEmptyTextCurrent) {
    Value v = Value::FromFloat(4.5f);
    v.Clear();
    EXPECT_EQ(v.Type(), Value::Float);
    EXPECT_FLOAT_EQ(v.AsFloat(), 0.0f);
    // The type is still Float, yet the text is empty and not "0.000000", even after the float view
    // has been read.
    EXPECT_EQ(v.AsString(), "");
}

struct AddCase {
    const char* name;
    Value left;
    Value right;
    Value::ValueType type;
    const char* result;
};

TEST(Value, AddKeepsTheLeftType) {
    // The right side is converted before it is added: 2.7 has the integer view 3, so 1 + 2.7 gives
    // 4, and "5 apples" counts as 5, so 10 becomes 15. With a text on the left, the right side's
    // text view is appended.
    const AddCase cases[] = {
        {"int + float: the float's integer view", Value::FromInt(1), Value::FromFloat(2.7f), Value::Integer, "4"},
        {"float + int", Value::FromFloat(0.5f), Value::FromInt(2), Value::Float, "2.500000"},
        {"text + int", Value::FromChars("n="), Value::FromInt(3), Value::Text, "n=3"},
        {"text + float", Value::FromChars("x"), Value::FromFloat(1), Value::Text, "x1.000000"},
        {"int + text", Value::FromInt(10), Value::FromChars("5 apples"), Value::Integer, "15"},
    };
    for (const AddCase& c : cases) {
        Value left = c.left;
        Value right = c.right;
        Value sum = left.Plus(right);
        EXPECT_EQ(sum.Type(), c.type) << c.name;
        EXPECT_EQ(sum.AsString(), c.result) << c.name;
        // Gives the same result as Plus only if Plus left its left operand alone; otherwise the
        // right side would be added twice.
        left += right;
        EXPECT_EQ(left.AsString(), c.result) << c.name;
    }
    Value n = Value::FromInt(2);
    n.AddChars("12");
    EXPECT_EQ(n.AsInt(), 14);
    // Text without a leading number counts as 0 when added to an integer, so 14 stays.
    n.AddString("abc");
    EXPECT_EQ(n.AsInt(), 14);
    Value f = Value::FromFloat(1);
    f.AddChars("0.5");
    EXPECT_FLOAT_EQ(f.AsFloat(), 1.5f);
}

// Sums beyond int are held at its ends, whichever way they are made.
TEST(Value, SumsOfIntegersBeyondIntAreHeldAtItsEnds) {
    struct SumCase {
        int left;
        int right;
        int sum;
    };
    // The last row mixes the two ends: the true sum is -1, which fits, so it must come out exact
    // and not be held at either end.
    const SumCase cases[] = {
        {INT_MAX, 1, INT_MAX},       {INT_MIN, -1, INT_MIN}, {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, INT_MIN, -1},
    };
    for (const SumCase& c : cases) {
        Value left = Value::FromInt(c.left);
        Value right = Value::FromInt(c.right);
        EXPECT_EQ(left.Plus(right).AsInt(), c.sum) << c.left << " + " << c.right;
        // Adds the same number as text, which goes through the conversion from text first and must
        // still stop at the same ends.
        left.AddString(std::to_string(c.right));
        EXPECT_EQ(left.AsInt(), c.sum) << c.left << " + text " << c.right;
    }
    Value top = Value::FromInt(INT_MAX);
    EXPECT_EQ((++top).AsInt(), INT_MAX);
    Value bottom = Value::FromInt(INT_MIN);
    EXPECT_EQ((--bottom).AsInt(), INT_MIN);
}

TEST(Value, IncrementAndDecrement) {
    Value i = Value::FromInt(5);
    EXPECT_EQ((++i).AsInt(), 6);
    // The postfix forms return the value from before the step: 6 here, while i itself is already
    // 7.
    EXPECT_EQ(i++.AsInt(), 6);
    EXPECT_EQ(i.AsInt(), 7);
    EXPECT_EQ(i--.AsInt(), 7);
    EXPECT_EQ((--i).AsString(), "5");
    Value f = Value::FromFloat(0.5f);
    ++f;
    EXPECT_EQ(f.AsString(), "1.500000");
    --f;
    --f;
    EXPECT_FLOAT_EQ(f.AsFloat(), -0.5f);
    Value t = Value::FromChars("ab");
    // Text has no number to raise, so an increment leaves it alone, while a decrement takes off
    // the last character.
    ++t;
    EXPECT_EQ(t.AsString(), "ab");
    EXPECT_EQ(t--.AsString(), "ab");
    EXPECT_EQ(t.AsString(), "a");
    --t;
    // The text is already empty here, and a further decrement must leave it so.
    --t;
    EXPECT_EQ(t.AsString(), "");
}

}  // namespace
