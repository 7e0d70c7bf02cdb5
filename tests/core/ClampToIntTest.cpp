/*
 * Runs a table of doubles through the conversion to int and checks both the value returned and
 * whether the change was reported as a data fault. The reports are kept outside the test and
 * looked up by the name given to each number.
 */
#include "core/ClampToInt.h"

#include "core/DataFault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Conversion {
    double value;
    int lowest, highest;
    int expected;
    bool told;
};

// Counts the reports that begin with the name. The ": " belongs to the searched text, so that "a
// test number 1" does not also match the reports of number 10 and up.
int Told(const std::string& what) {
    const std::vector<std::string> reported = ReportedDataFaults();
    return static_cast<int>(std::count_if(reported.begin(), reported.end(),
                                          [&](const std::string& line) { return line.rfind(what + ": ", 0) == 0; }));
}

// Each value is truncated as a cast would, held within its range, and told only when it had to be held;
// each kind of number is told once however often it is held.
TEST(ClampToInt, TruncatesHoldsWithinTheRangeAndTellsOnce) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The range is checked after truncation, so 2147483647.9 still fits and 2147483648.0 is the
    // first to be held and told. NaN becomes 0 where the range allows it, otherwise the bound
    // nearest to 0: 5 for 5 to 10, and -5 for -10 to -5.
    const Conversion conversions[] = {
        {2.9, INT_MIN, INT_MAX, 2, false},
        {-2.9, INT_MIN, INT_MAX, -2, false},
        {-0.5, 0, 10, 0, false},  // truncates to 0, inside
        {2147483647.9, INT_MIN, INT_MAX, INT_MAX, false},
        {-2147483648.9, INT_MIN, INT_MAX, INT_MIN, false},
        {2147483648.0, INT_MIN, INT_MAX, INT_MAX, true},
        {-2147483649.0, INT_MIN, INT_MAX, INT_MIN, true},
        {3e9, INT_MIN, INT_MAX, INT_MAX, true},
        {-3e9, INT_MIN, INT_MAX, INT_MIN, true},
        {1e30, INT_MIN, INT_MAX, INT_MAX, true},
        {infinity, INT_MIN, INT_MAX, INT_MAX, true},
        {-infinity, INT_MIN, INT_MAX, INT_MIN, true},
        {nan, INT_MIN, INT_MAX, 0, true},
        {nan, 5, 10, 5, true},
        {nan, -10, -5, -5, true},
        {11.0, 0, 10, 10, true},
        {-1.0, 0, 10, 0, true},
    };
    for (std::size_t i = 0; i < sizeof conversions / sizeof conversions[0]; ++i) {
        const Conversion& c = conversions[i];
        SCOPED_TRACE(std::to_string(c.value) + " within " + std::to_string(c.lowest) + " to " +
                     std::to_string(c.highest));
        // The index gives each row its own name. With a shared one, an earlier row's report would
        // silence the later ones and spoil their counts.
        const std::string what = "a test number " + std::to_string(i);
        // The second call must return the same value without adding a second report.
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_EQ(ClampToInt(c.value, what.c_str(), c.lowest, c.highest), c.expected);
        }
        EXPECT_EQ(Told(what), c.told ? 1 : 0);
    }
}

}  // namespace
