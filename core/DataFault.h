#pragma once

#include <string>
#include <vector>

// Tells the player and the developer about a file the game could not use as written: the error log
// ("_error.txt") gets "file:line: reason" (line 1-based, 0 for the file as a whole). Each text is
// written once a run, so a fault met by every soldier or every frame does not fill the log.
void ReportDataFault(const std::string& file, int line, const std::string& reason);

// Every text reported this run, in the order of the texts (each once).
std::vector<std::string> ReportedDataFaults();
