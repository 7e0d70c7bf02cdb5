#include "units/VehicleType.h"

#include "units/StatsTableReader.h"

std::vector<VehicleType> VehicleTypes;

bool LoadVehicleStats(const std::string& path) {
    return ReadStatsTable(path, "\t,()", [](StatsColumns& columns) {
        VehicleType row;
        row.name = columns.Text();
        row.modelPath = "data\\models\\vehicles\\" + columns.Text();
        for (float& value : row.reserved) value = columns.Decimal();
        const int seatCount = columns.Integer();
        if (seatCount < 0) return false;
        for (int seat = 0; seat < seatCount && !columns.IsShort(); ++seat) {
            row.seatNames.push_back(columns.Text());
        }
        if (columns.IsShort()) return false;
        VehicleTypes.push_back(row);
        return true;
    });
}

const VehicleType* GetVehicleType(int index) { return StatsRowAt(VehicleTypes, index); }
