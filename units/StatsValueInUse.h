#pragma once

#include <string>

// A table's value held where it is used within what the game can play: one outside is taken as the
// nearer bound and told once in the error log under what, naming the row ("Gunner's 3e+38 is more
// than 4096 and is taken as 4096").
float HeldInUse(float value, float least, float most, const std::string& rowName, const char* what);
