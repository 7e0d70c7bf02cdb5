#pragma once

#include <string>

// Placeholder of the formatted text, filled in when the interface is built: it keeps the wrap
// width, the size, the format and its argument text, and lays nothing out yet.
class RichText {
public:
    // Only a width above 0 is taken.
    void SetWidth(float wrapWidth) {
        if (wrapWidth > 0.0f) width = wrapWidth;
    }
    void SetFromString(const std::string& formatText, const std::string& argumentText) {
        format = formatText;
        arguments = argumentText;
    }

    float width = 0.0f;
    int size = 16;
    std::string format;
    std::string arguments;
};
