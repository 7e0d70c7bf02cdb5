#pragma once

#include <array>
#include <string>

// The campaign screen's rules that hold without a screen.
namespace CampaignRules {

constexpr int SliderCount = 4;
constexpr int MaxSliderPoints = 50;

// "Complete: %.1f\n" and "Play Time: %i : %i : %i" (hours not wrapped).
std::string ProgressText(float complete, float playSeconds);

// The activated slider's value after the sliders' sum is held to the most points (never below 0).
int ClampSliderPoints(const std::array<int, SliderCount>& values, int activated);

// The soldier type a point slider stands for (slider 0 to 3), or -1.
int SliderSoldierType(int slider);

// A mission sprite's number (counted over the three lists in order) as a game type and an index
// in that type's list; false when it is not in the list of expectedType.
bool MissionInList(int number, const std::array<int, 3>& listLengths, int expectedType, int& index);

// Offsets of the generated sprites from their layout anchors, in pixels.
struct Offset {
    float x, y;
};
Offset ProfileSlotOffset(int profile);  // two columns, rows 138 pixels apart
Offset MissionSlotOffset(int mission);  // three columns, two rows 160 pixels apart, six per screen
int MissionAnchorId(int mission);
int ProfileAnchorId(int profile);

}  // namespace CampaignRules
