#include "tools/ShowTextFile.h"

// The host build has no desktop to show the file on.
void ShowTextFile(const std::string&) {}
