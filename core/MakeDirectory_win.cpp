/*
 * Passes the path unmapped, since its backslashes already suit CreateDirectoryA.
 */
#include "core/MakeDirectory.h"

#include <windows.h>

void MakeDirectory(const std::string& gamePath) { CreateDirectoryA(gamePath.c_str(), nullptr); }
