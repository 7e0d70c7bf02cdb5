/*
 * Calculations for the campaign screen that work from their arguments alone and keep no state
 * between calls.
 */
#include "frontend/CampaignRules.h"

#include "core/ClampToInt.h"

#include <algorithm>
#include <cstdio>

namespace CampaignRules {

std::string ProgressText(float complete, float playSeconds) {
    // Hours are not wrapped, while minutes and seconds are: 3725 seconds give 1 : 2 : 5.
    const int seconds = ClampToInt(playSeconds, "a profile's play time", 0);
    char text[128];
    std::snprintf(text, sizeof text, "Complete: %.1f\nPlay Time: %i : %i : %i", static_cast<double>(complete),
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Only the activated slider pays for the excess; the others keep their values. With {20, 20, 10,
// 10} and slider 0 the sum is 60, 10 over the limit, so the result is 10. Negative values count as
// 0.
int ClampSliderPoints(const std::array<int, SliderCount>& values, int activated) {
    if (activated < 0 || activated >= SliderCount) return 0;
    int sum = 0;
    for (int value : values) sum += std::max(value, 0);
    const int value = std::max(values[static_cast<std::size_t>(activated)], 0);
    if (sum <= MaxSliderPoints) return value;
    return std::max(0, value - (sum - MaxSliderPoints));
}

int SliderSoldierType(int slider) {
    constexpr int types[SliderCount] = {0, 1, 4, 2};
    return slider >= 0 && slider < SliderCount ? types[slider] : -1;
}

// With lists of 5, 3 and 2 missions, number 6 and type 1 give index 1. The index is also written
// when it falls outside the list, so use it only after true.
bool MissionInList(int number, const std::array<int, 3>& listLengths, int expectedType, int& index) {
    if (expectedType < 0 || expectedType >= 3) return false;
    int first = 0;
    for (int type = 0; type < expectedType; ++type) first += listLengths[static_cast<std::size_t>(type)];
    index = number - first;
    return index >= 0 && index < listLengths[static_cast<std::size_t>(expectedType)];
}

Offset ProfileSlotOffset(int profile) { return {-175.0f, -64.0f + static_cast<float>(profile / 2) * 138.0f}; }

Offset MissionSlotOffset(int mission) { return {-75.0f, -75.0f + static_cast<float>((mission % 6) / 3) * 160.0f}; }

int MissionAnchorId(int mission) { return 2 + mission % 3; }

int ProfileAnchorId(int profile) { return profile % 2 == 0 ? 2 : 3; }

}  // namespace CampaignRules
