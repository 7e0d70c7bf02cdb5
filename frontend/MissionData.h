#pragma once

#include <array>
#include <istream>
#include <string>
#include <vector>

// One row of the campaign's mission table.
struct MissionRow {
    std::string levelName;    // under "data\\levels\\"
    std::string pictureName;  // under "data\\menu\\"
    std::string title;
    float timeLimit = 0.0f;
};

// The mission table in three sections, one per game type, found by name in the order
// "Objective", "Slayer", "Flag". Each section: its name line, a "key value" line giving the row
// count, a header line, then the rows, split at "\n\t,()". A missing section leaves its list empty;
// rows with fewer than four fields are skipped; a time that is no number, or one the game's clock
// cannot count to, reads as 0. Each fault is reported under the path with its line.
using MissionLists = std::array<std::vector<MissionRow>, 3>;
MissionLists ParseMissionData(std::istream& in, const std::string& path);
