#pragma once

#include <string>

// Makes one folder named by a game path; a folder that exists or cannot be made is ignored.
void MakeDirectory(const std::string& gamePath);
