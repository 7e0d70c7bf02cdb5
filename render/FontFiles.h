#pragma once

#include <string>

// The game's font files, added to the process so that their faces can be asked for by name (GDI
// font resources on Windows; a list of the files' family names on the host). Paths are game paths.
namespace FontFiles {

// False when the file cannot be added.
bool Add(const std::string& path);
void Remove(const std::string& path);

}  // namespace FontFiles
