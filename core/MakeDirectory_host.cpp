/*
 * Calls mkdir on the mapped path, requesting full permissions that the process umask narrows.
 */
#include "core/MakeDirectory.h"

#include "core/GamePath.h"

#include <sys/stat.h>

void MakeDirectory(const std::string& gamePath) { mkdir(ToNativePath(gamePath).c_str(), 0777); }
