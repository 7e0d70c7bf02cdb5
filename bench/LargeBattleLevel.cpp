/*
 * Builds the text of a symmetrical two-sided battle level as a chain of tab-separated sections,
 * and works out where each soldier musters. Lists of rows are gathered first, for both sides in
 * one loop that mirrors x by the side's sign, and each list is then wrapped with its count and
 * header. Most heights are asked of the caller's function at the very point being placed, so the
 * same layout fits different lands; that function must not be empty, or calling it throws.
 */
#include "bench/LargeBattleLevel.h"

#include <cstdio>
#include <vector>

namespace large_battle {

namespace {

constexpr float kEnd = 190.0f;         // how far from the middle a side's lanes muster
constexpr float kLaneSpacing = 50.0f;  // lanes run from -175 to 175 across the land
constexpr float kBlockSpacing = 4.0f;  // between the soldiers of a lane's block
constexpr float kGoalReach = 150.0f;   // a lane's goal lies this far into the other half
constexpr float kGoalRadius = 20.0f;
constexpr float kDryGround = 1.5f;  // nothing stands lower, where the river runs
constexpr float kFieldColumns[] = {-100.0f, -50.0f, 0.0f, 50.0f, 100.0f};
constexpr float kBarrierSpacing = 40.0f;
constexpr float kFieldEdge = 180.0f;
constexpr float kWallLength = 6.0f;

// Centres the lanes on y = 0: with eight lanes, lane 0 gives 50 * (0 - 3.5) = -175 and lane 7
// gives 175.
float LaneY(int lane) { return kLaneSpacing * (static_cast<float>(lane) - 0.5f * (Lanes - 1)); }

// Side 0 holds the low end of x and faces up it; side 1 the other end.
float Away(int side) { return side == 0 ? -1.0f : 1.0f; }

std::string Point(float x, float y, float z) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f,%.2f,%.2f)", x, y, z);
    return text;
}

// The count is taken from the rows themselves, so the two can't disagree. With no rows the section
// still has its name, a count of 0 and its header; a blank line closes it either way.
std::string Section(const char* name, const char* header, const std::vector<std::string>& rows) {
    std::string text = std::string(name) + "\ncnt: " + std::to_string(rows.size()) + "\n" + header + "\n";
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text + "\n";
}

// Barriers of three walls across the way, with a crate beside each, column by column; the rows of
// every other column are shifted by half a row so that no straight line crosses the field.
std::vector<std::string> Field(const std::function<float(float, float)>& groundHeight) {
    std::vector<std::string> rows;
    for (std::size_t column = 0; column < std::size(kFieldColumns); ++column) {
        const float x = kFieldColumns[column];
        // Columns 0, 2 and 4 start at y = -180 and hold up to ten barriers; columns 1 and 3 start
        // at -160 and hold up to nine, the last at 160.
        const float shift = column % 2 == 0 ? 0.0f : 0.5f * kBarrierSpacing;
        for (float y = -kFieldEdge + shift; y <= kFieldEdge; y += kBarrierSpacing) {
            // Only the barrier's middle is tested: a low middle drops all three walls and the
            // crate, while the outer walls and the crate are not tested on their own.
            if (groundHeight(x, y) < kDryGround) {
                continue;
            }
            // The wall centres lie 6 apart along y, and each wall takes the height under its own
            // centre, so a barrier follows sloping ground.
            for (float along : {-kWallLength, 0.0f, kWallLength}) {
                rows.push_back("data\\models\\objects\\wall.mbm\t0\t" +
                               Point(x, y + along, groundHeight(x, y + along)) + "\t1.57");
            }
            // The crate's centre is 9 from the barrier's middle, 3 beyond the centre of the last
            // wall, and it is set 2 further along x and 1 above the ground.
            const float crateY = y + 1.5f * kWallLength;
            rows.push_back("data\\models\\objects\\crate.mbm\t1\t" +
                           Point(x + 2.0f, crateY, groundHeight(x + 2.0f, crateY) + 1.0f) + "\t0.40");
        }
    }
    return rows;
}

}  // namespace

Vec3 MusterPoint(int side, int rank, const std::function<float(float, float)>& groundHeight) {
    // Ranks fill one lane's block of 16 before the next. Rank 37 is lane 2, place 5: second row,
    // second file, so side 1 puts it at x = 190 + 4 = 194 and y = -75 - 2 = -77. From rank 128 the
    // lanes start over, and rank 128 gets the same point as rank 0. Ranks must not be negative.
    const int lane = rank / LaneSoldiers % Lanes;
    const int place = rank % LaneSoldiers;
    const float x = Away(side) * (kEnd + kBlockSpacing * static_cast<float>(place / 4));
    const float y = LaneY(lane) + kBlockSpacing * (static_cast<float>(place % 4) - 1.5f);
    return {x, y, groundHeight(x, y) + 1.0f};
}

std::string LevelText(const std::string& landModel, bool river,
                      const std::function<float(float, float)>& groundHeight) {
    std::vector<std::string> soldiers;
    std::vector<std::string> vehicles;
    std::vector<std::string> goals;
    std::vector<std::string> spawns;
    for (int side = 0; side < 2; ++side) {
        const float away = Away(side);
        const std::string heading = side == 0 ? "0.00" : "3.14";
        const std::string team = std::to_string(side);
        // The bases of the land are flat at height 4: the first four of each side, the player's
        // squad among them, stand there.
        const float baseX = away * 169.2f;
        soldiers.push_back(team + "\t0\t" + Point(baseX, 0.0f, 5.0f) + "\t" + heading);
        soldiers.push_back(team + "\t1\t" + Point(baseX + away * 4.0f, 6.0f, 5.0f) + "\t" + heading);
        soldiers.push_back(team + "\t2\t" + Point(baseX + away * 4.0f, -6.0f, 5.0f) + "\t" + heading);
        soldiers.push_back(team + "\t3\t" + Point(baseX + away * 8.0f, 0.0f, 5.0f) + "\t" + heading);
        for (int vehicle = 0; vehicle < 3; ++vehicle) {
            // The three vehicles stand at y = -45, 15 and 75, and their types alternate 0, 1, 0.
            const float y = 60.0f * static_cast<float>(vehicle - 1) + 15.0f;
            vehicles.push_back(std::to_string(vehicle % 2) + "\t" +
                               Point(away * 159.2f, y, groundHeight(away * 159.2f, y) + 1.0f) + "\t" + heading);
        }
        for (int lane = 0; lane < Lanes; ++lane) {
            // The sign is turned round so that a side's goals lie in the other half: side 0
            // musters at negative x and has its goals at x = 150. Each goal shares its y with the
            // lane that heads for it.
            const float x = -away * kGoalReach;
            const float y = LaneY(lane);
            goals.push_back(team + "\t" + std::to_string(LaneSoldiers) + "\t" + std::to_string(kGoalRadius) + "\t" +
                            Point(x, y, groundHeight(x, y)));
        }
        // The 3 before the points is their number and has to change with them if a point is added
        // or removed.
        spawns.push_back(team + "\t5.0\t10\t3," + Point(away * 179.2f, 10.0f, 6.0f) + "," +
                         Point(away * 179.2f, -10.0f, 6.0f) + "," + Point(away * 189.2f, 0.0f, 6.0f));
    }
    std::vector<std::string> objects = Field(groundHeight);
    // The sign of x also picks the y: the rocks at -40 and -120 go to y = 80, those at 60 and 130
    // to y = -90. They join the barriers' rows because both belong to the same section.
    for (float x : {-40.0f, 60.0f, -120.0f, 130.0f}) {
        const float y = x < 0.0f ? 80.0f : -90.0f;
        objects.push_back("data\\models\\objects\\rock.mbm\t0\t" + Point(x, y, groundHeight(x, y) + 1.0f) + "\t0.80");
    }
    std::vector<std::string> waters;
    // Without a river the list stays empty, and the Waters section is still written with a count
    // of 0.
    if (river) {
        waters.push_back("(-275.4,-125.0,0.5)\t(297.8,52.4,0.5)\t(275.4,125.0,0.5)\t(-297.8,-52.4,0.5)");
    }
    return "Terrain\ncnt: 1\nfilename\n" + landModel + "\n\n" +
           Section("Soldiers", "tolvane\ttype\tpos\t\trot", soldiers) +
           Section("Vehicles", "type\tpos\t\trot", vehicles) +
           Section("Generic", "filename\tifMobile\tpos\t\trot", objects) +
           Section("Dropped Items", "itemtype\ttype\tpos\t\trot",
                   {"0\t1\t" + Point(0.0f, 60.0f, groundHeight(0.0f, 60.0f) + 2.0f) + "\t0.00",
                    "0\t2\t" + Point(0.0f, -60.0f, groundHeight(0.0f, -60.0f) + 2.0f) + "\t0.00"}) +
           Section("Spawns", "tolvane\tspawntime\tspawncnt\t\tpositions", spawns) +
           Section("Goals", "tolvane\tmin\tradius\t\tpos", goals) +
           Section("Waters", "pos1\tpos2\tpos3\tpos4", waters) +
           Section("Grasses", "pos1\tpos2\tpos3\tpos4\tdensity", {}) +
           Section("Trees", "pos1\tpos2\tpos3\tpos4\tdensity",
                   {"(-150.0,100.0,0.0)\t(150.0,100.0,0.0)\t(150.0,230.0,0.0)\t(-150.0,230.0,0.0)\t0.2",
                    "(-150.0,-230.0,0.0)\t(150.0,-230.0,0.0)\t(150.0,-100.0,0.0)\t(-150.0,-100.0,0.0)\t0.2"}) +
           Section("Flags", "tolvane\tpos\t\trot", {}) +
           Section("ControlPoints", "tolvane\tpos\t\trot",
                   {"0\t(-60.00,-40.00,6.00)\t0.00", "1\t(60.00,40.00,6.00)\t3.14"});
}

}  // namespace large_battle
