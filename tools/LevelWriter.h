#pragma once

#include "core/Vec3.h"

#include <string>

class World;

// The level file of a world, in the sections, order and columns the level loader reads. Each
// section's count is the number of rows written under it.
std::string LevelText(World& world);
// Writes LevelText through the player's file helper; false when the file cannot be written, which
// then keeps what it held. Over the file of the world's last load, when that load left rows out, a
// copy of the file is kept aside first (told). A terrain name or model the level cannot hold (a tab,
// comma, parenthesis or line end, or a row too long) is told and nothing is written.
bool SaveLevel(World& world, const std::string& path);

// The camera lines the editor exports for scripted sequences: the camera set both ways (not
// immediate, then immediate), the placement point and the unit vector pointing left of the view.
std::string CameraExportText(Vec3 position, Vec3 target, Vec3 placementPoint, Vec3 right);

// Where the editor exports its camera.
constexpr const char* CameraExportPath = "data\\level editor\\spew_cam.txt";
// Writes CameraExportText over the export file; false when the file cannot be written.
bool WriteCameraExport(const std::string& path, Vec3 position, Vec3 target, Vec3 placementPoint, Vec3 right);
// WriteCameraExport, then shows the file to the developer (waiting until it is closed).
bool DumpCamera(const std::string& path, Vec3 position, Vec3 target, Vec3 placementPoint, Vec3 right);
