#pragma once

#include <string>

// The per-user folder that holds the settings, the profiles and the console history: the folder
// `name` in the user's documents folder, or "userdata\\" under the working folder when the documents
// folder cannot be found. The folder is made when missing; a failure to make it is ignored.
std::string GetUserFolder(const std::string& name);

// The user's documents folder (made when missing); false when the system cannot name one.
bool FindDocumentsFolder(std::string& folder);
