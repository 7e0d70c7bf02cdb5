#pragma once

#include <string>
#include <vector>

// Tells the player and the developer about a file the game could not use as written: the error log
// ("_error.txt") gets "file:line: reason" (line 1-based, 0 for the file as a whole). Each text is
// written once a run, so a fault met by every soldier or every frame does not fill the log.
void ReportDataFault(const std::string& file, int line, const std::string& reason);

// Why a generated cache file (a binary model, collision data, land segments) was not used. It is
// built again, and the error log gets one line naming the file and the reason.
enum class CacheRefusal {
    OtherVersion,  // it was built for another version of its model
    Damaged,       // it cannot be read whole, or holds values its model cannot give
};
void ReportRefusedCache(const std::string& file, CacheRefusal why);

// Every text reported this run, in the order of the texts (each once).
std::vector<std::string> ReportedDataFaults();
