#pragma once

#include <string>
#include <vector>

// The entries the level editor offers for each model kind, from its model list file. A missing file
// or section leaves its list empty; a count the rows do not bear out is told in the error log with
// its line, and the rows up to the list's empty line are kept.
struct ModelLists {
    std::vector<std::string> generic;
    std::vector<std::string> terrain;
    std::vector<std::string> vehicles;
    std::vector<std::string> soldiers;  // the names of the soldier types' weapons

    static ModelLists Load(const std::string& path);
};
