#pragma once

#include "model/CacheSource.h"
#include "model/MbmLoader.h"

#include <string>

// The binary model cache files: "gen\\" + the model path without its extension + ".bmbm".
namespace BmbmCache {

// Empty (no cache, told once) for a model path that is not relative or has a ".." part.
std::string PathFor(const std::string& modelPath);
// The stored RandomID; for a missing or foreign file NaN, which never equals a stored one.
float ProbeRandomID(const std::string& path);
// The tree of the file into output.root (output.RandomID is not touched). False for a missing,
// foreign, damaged or rootless file, one whose vertices or bones the text model could not hold (no
// number, or beyond FarthestVertex), and when a buffer cannot be made.
bool Read(const std::string& path, bool keyFlag, MbmOutput& output);
// Reads the cache at path into output.root when it stands for the text model whose bytes the source
// records: its RandomID equals randomId and its record (model/CacheSource.h) names those bytes, so
// that a text edited without a new RandomID is read again. A cache file that does not stand for it
// is told (another version, no record, damaged) and false is returned; so is a missing one, untold.
bool ReadOwn(const std::string& path, const CacheSource& source, float randomId, bool keyFlag, MbmOutput& output);
// Writes output.root and output.RandomID, then the record of the source. False, leaving any previous
// file in place, when the path is empty, there is no root, a mesh cannot be read back or exceeds the
// record's limits, or the file cannot be written.
bool Write(const std::string& path, const MbmOutput& output, const CacheSource& source);

}  // namespace BmbmCache
