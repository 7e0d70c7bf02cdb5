#pragma once

#include <climits>

// A number read from a file, or computed from such numbers, made an integer. Converting a float that
// is not a number or lies beyond the integer's range is undefined, and an edited file can hold any
// value, so every such conversion comes here: the value is truncated towards zero as a cast would and
// held within [lowest, highest] (not a number is taken as 0, held likewise); when it had to be held,
// the error log gets one line naming `what`, once a run.
int ClampToInt(double value, const char* what, int lowest = INT_MIN, int highest = INT_MAX);
