#pragma once

#include <string>

// Where the collision caches live in the game folder.
constexpr const char* CollisionCacheFolder = "gen\\data\\collision\\";

// "<folder><name>_<mesh>.col", or "<folder><mesh>.col" without a name. Separators and drive colons
// in the name parts become '_' so that every cache file stays inside the folder.
std::string CollisionFilePath(const std::string* name, const std::string& meshName);
// "<folder><name>.sph", made safe the same way.
std::string SphereFilePath(const std::string& name);
// The file name of a path without folder and extension.
std::string CollisionNameFromPath(const std::string& path);
