#pragma once

#include <string>

// Opens a text file the game wrote in the system's text editor and waits until it is closed.
void ShowTextFile(const std::string& gamePath);
