/*
 * Checks the byte size of a vertex layout and what makes two layouts equal.
 */
#include <gtest/gtest.h>

#include "render/VertexFormat.h"

namespace {

TEST(VertexFormat, StrideAndEquality) {
    const VertexFormat lit{{VertexElementType::Float3, VertexUsage::Position},
                           {VertexElementType::Float3, VertexUsage::Normal},
                           {VertexElementType::Color, VertexUsage::Color},
                           {VertexElementType::Float4, VertexUsage::TexCoord}};
    // Three floats, three floats, a packed four-byte colour and four floats: 12 + 12 + 4 + 16 =
    // 44.
    EXPECT_EQ(lit.Stride(), 44);
    VertexFormat unknown = lit;
    // An element type without a known size adds nothing to the stride but still counts in the
    // comparison, so equal strides do not mean equal formats.
    unknown.Add(static_cast<VertexElementType>(9), VertexUsage::TexCoord);
    EXPECT_EQ(unknown.Stride(), 44);
    EXPECT_FALSE(unknown.Equals(lit));

    const VertexFormat a{{VertexElementType::Float3, VertexUsage::Position},
                         {VertexElementType::Float2, VertexUsage::TexCoord}};
    const VertexFormat b{{VertexElementType::Float2, VertexUsage::TexCoord},
                         {VertexElementType::Float3, VertexUsage::Position}};
    // Same types and same 20-byte stride as the first layout; only the usage of the second element
    // differs.
    const VertexFormat c{{VertexElementType::Float3, VertexUsage::Position},
                         {VertexElementType::Float2, VertexUsage::Normal}};
    EXPECT_TRUE(a.Equals(a));
    EXPECT_FALSE(a.Equals(b));  // the same elements in another order
    EXPECT_FALSE(a.Equals(c));
    EXPECT_EQ(VertexFormat().Stride(), 0);
}

}  // namespace
