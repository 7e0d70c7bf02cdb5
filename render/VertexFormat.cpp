/*
 * Works out vertex sizes from a table of bytes per element type and compares layouts element by
 * element.
 */
#include "render/VertexFormat.h"

#include <iterator>

namespace {

// Indexed by VertexElementType.
constexpr int32_t ElementSizes[] = {4, 8, 12, 16, 4};
// Stops the build when an element type is added without a size.
static_assert(std::size(ElementSizes) == static_cast<size_t>(VertexElementType::Count));

}  // namespace

int32_t VertexFormat::ElementSize(VertexElementType type) {
    const auto index = static_cast<size_t>(type);
    // A type outside the table counts as 0 bytes, so Stride passes over it.
    return index < std::size(ElementSizes) ? ElementSizes[index] : 0;
}

int32_t VertexFormat::Stride() const {
    int32_t stride = 0;
    for (const VertexElement& element : elements) stride += ElementSize(element.type);
    return stride;
}

bool VertexFormat::Equals(const VertexFormat& other) const {
    if (elements.size() != other.elements.size()) return false;
    // Order matters: the same elements in another order are a different layout.
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i].type != other.elements[i].type || elements[i].usage != other.elements[i].usage) return false;
    return true;
}
