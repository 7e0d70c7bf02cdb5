/*
 * Returns the path unchanged, since Windows itself separates folders with backslashes.
 */
#include "core/GamePath.h"

std::string ToNativePath(const std::string& gamePath) { return gamePath; }
