#pragma once

#include <string>
#include <vector>

// One row of "data\\stats\\vehicles.txt". Commas and parentheses separate too, so the four numbers
// and the seat names may be written as lists: "(1, 2, 3, 4)\t2\t(Driver, Gunner)".
struct VehicleType {
    float reserved[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::string name;
    std::string modelPath;               // "data\\models\\vehicles\\" + the column
    std::vector<std::string> seatNames;  // model nodes where a soldier gets in, one seat each
};

extern std::vector<VehicleType> VehicleTypes;

// Appends the file's rows; false when the file does not open. A row whose seat count is negative
// has no seats, and one whose count is larger than the names it lists has the seats it names; each
// is told, and the row and those after it are kept.
bool LoadVehicleStats(const std::string& path);
// The row, or null outside the table.
const VehicleType* GetVehicleType(int index);
