/*
 * Truncates a double to an int within the caller's bounds, and reports through ReportDataFault
 * when the bounds or a missing number forced another result.
 */
#include "core/ClampToInt.h"

#include "core/DataFault.h"

#include <cmath>
#include <string>

int ClampToInt(double value, const char* what, int lowest, int highest) {
    // A double holds every int exactly, so the comparison is exact at the bounds.
    const double whole = std::trunc(value);
    // Not a number fails both comparisons and so is held below; 7.9 with highest 7 truncates to 7
    // first and passes unreported.
    if (whole >= static_cast<double>(lowest) && whole <= static_cast<double>(highest)) {
        return static_cast<int>(whole);
    }
    // Not a number takes the value of the range nearest to 0: 1 for 1 to 10, -1 for -10 to -1.
    const int held = std::isnan(whole) ? (lowest > 0    ? lowest
                                          : highest < 0 ? highest
                                                        : 0)
                     : whole > 0.0     ? highest
                                       : lowest;
    ReportDataFault(what, 0,
                    "a number outside " + std::to_string(lowest) + " to " + std::to_string(highest) +
                        ", or no number, was taken as " + std::to_string(held));
    return held;
}
