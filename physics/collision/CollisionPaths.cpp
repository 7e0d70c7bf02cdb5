/*
 * Turns collision and mesh names into cache file paths, and a path back into a bare name.
 */
#include "physics/collision/CollisionPaths.h"

#include "core/FileUtil.h"

namespace {

std::string SafePart(std::string part) {
    for (char& c : part) {
        if (c == '\\' || c == '/' || c == ':') {
            c = '_';
        }
    }
    return part;
}

}  // namespace

std::string CollisionFilePath(const std::string* name, const std::string& meshName) {
    std::string path = CollisionCacheFolder;
    if (name) {
        // The name "a:b" with the mesh "c/d" gives "a_b_c_d.col" inside the cache folder.
        path += SafePart(*name) + "_";
    }
    return path + SafePart(meshName) + ".col";
}

std::string SphereFilePath(const std::string& name) { return CollisionCacheFolder + SafePart(name) + ".sph"; }

std::string CollisionNameFromPath(const std::string& path) { return StripExtension(GetFileName(path)); }
