#pragma once

#include <cstddef>
#include <string>

// The text of a chain of bones b0 .. b(n-1), each the only child of the one before, written deepest
// first, so that every child is named before it is read.
inline std::string BoneChainText(std::size_t bones) {
    std::string text;
    for (std::size_t i = bones; i-- > 0;) {
        text += "Bone { Name { b" + std::to_string(i) + " }";
        if (i + 1 < bones) {
            text += " Child { b" + std::to_string(i + 1) + " }";
        }
        text += " }\n";
    }
    return text;
}
