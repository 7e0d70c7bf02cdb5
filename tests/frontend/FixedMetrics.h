#pragma once

#include "frontend/InterfaceMetrics.h"

#include <string>

// Text as wide as half its size per character and as high as its size; pictures 16 by 16, except
// names holding "wide" (100 by 20). Installed for the life of the object.
class FixedMetrics {
public:
    FixedMetrics() { SetInterfaceMetrics(&metrics); }
    ~FixedMetrics() { SetInterfaceMetrics(nullptr); }
    FixedMetrics(const FixedMetrics&) = delete;
    FixedMetrics& operator=(const FixedMetrics&) = delete;

    static float Width(const std::string& text, float size, const std::string&) {
        return static_cast<float>(text.size()) * size * 0.5f;
    }
    static float Height(const std::string& text, float size, const std::string&) { return text.empty() ? 0 : size; }
    static void Picture(const std::string& path, int& width, int& height) {
        const bool wide = path.find("wide") != std::string::npos;
        width = wide ? 100 : 16;
        height = wide ? 20 : 16;
    }

private:
    InterfaceMetrics metrics{Width, Height, Picture};
};
