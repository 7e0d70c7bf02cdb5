#pragma once

#include <string>

// The Windows version class: 0 unknown, 1 3.x, 2 NT 4, 3 95, 4 98, 5 Me, 6 2000, 7 XP, 8 5.2,
// 9 anything later. The host build reports 9.
int GetOsVersionClass();
// The class of a reported version; isWindows9x is the 95/98/Me platform.
int ClassifyOsVersion(unsigned major, unsigned minor, bool isWindows9x);
// The system's text for the last error, without its closing period and line break.
std::string GetLastErrorText();
