#pragma once

#include "core/Vec3.h"

#include <string>

// What the editor's information overlay reports.
struct EditorOverlay {
    Vec3 cameraPosition;
    Vec3 cameraTarget;
    Vec3 placementPoint;
    std::string scriptName;
    std::string levelName;
    bool play = false;
    bool playerControl = false;
};

std::string InfoOverlayText(const EditorOverlay& overlay);
// The text shown beside the cursor for the world object under it, by its hit kind; empty for
// other kinds.
std::string HoverText(void* object, int kind);
