#include "units/VehicleType.h"

#include "units/StatsTableReader.h"

#include <string>

std::vector<VehicleType> VehicleTypes;

bool LoadVehicleStats(const std::string& path) {
    return ReadStatsTable(path, "\t,()", [](StatsColumns& columns) {
        VehicleType row;
        row.name = columns.Text();
        row.modelPath = "data\\models\\vehicles\\" + columns.Text();
        for (float& value : row.reserved) value = columns.Decimal();
        const int seatCount = columns.Count("seat count");
        if (columns.IsShort()) return false;
        // A count beyond the names written keeps the names: the row keeps its place in the table,
        // which the levels' vehicles name by number.
        for (int seat = 0; seat < seatCount; ++seat) {
            const std::string seatName = columns.Text();
            if (columns.IsShort()) {
                columns.AddFault("the seat count " + std::to_string(seatCount) + " is more than the " +
                                 std::to_string(seat) + " seat names written; " + std::to_string(seat) +
                                 " seats are read");
                break;
            }
            row.seatNames.push_back(seatName);
        }
        VehicleTypes.push_back(row);
        return true;
    });
}

const VehicleType* GetVehicleType(int index) { return StatsRowAt(VehicleTypes, index); }
