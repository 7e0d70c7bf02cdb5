#pragma once

#include <string>

// The sizes the interface lays its text and pictures out with. The game measures with the shared
// text item and the shared icon texture; tests put in fixed metrics so that layouts can be checked
// without fonts or a device.
struct InterfaceMetrics {
    float (*textWidth)(const std::string& text, float size, const std::string& face);
    float (*textHeight)(const std::string& text, float size, const std::string& face);
    // The pixel size of an interface picture; 0 by 0 when it does not load.
    void (*pictureSize)(const std::string& path, int& width, int& height);
};

float InterfaceTextWidth(const std::string& text, float size, const std::string& face);
float InterfaceTextHeight(const std::string& text, float size, const std::string& face);
void InterfacePictureSize(const std::string& path, int& width, int& height);

// Null restores the game's own measures.
void SetInterfaceMetrics(const InterfaceMetrics* metrics);
