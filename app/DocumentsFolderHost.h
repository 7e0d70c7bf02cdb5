#pragma once

#include <string>

// The host build has no shell: tests name the documents folder (a native path). An empty folder,
// the state at start, makes FindDocumentsFolder fail as the shell call can.
void SetHostDocumentsFolder(const std::string& folder);
