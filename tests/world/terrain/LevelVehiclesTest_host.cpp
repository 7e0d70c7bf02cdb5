#include "content/Generators.h"
#include "content/Output.h"
#include "core/DataFault.h"
#include "model/FileBytes.h"
#include "tests/model/ModelFolder_host.h"
#include "units/Vehicle.h"
#include "units/VehicleType.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using LevelVehicleRows = ModelFolderTest;

// The shipped buggy's model text with each name of the edit replaced by its new one.
std::string EditedBuggy(const std::vector<std::pair<std::string, std::string>>& renames) {
    std::string text;
    EXPECT_TRUE(ReadFileBytes("data\\models\\vehicles\\buggy.mbm", text));
    for (const auto& [from, to] : renames) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

// A buggy whose model lacks a wheel bone would sink through the land as it is driven: the level's
// load leaves it out as a problem of the load (the editor's save then keeps the level aside) and
// tells which wheel it lacks on the row's line, while the shipped buggy beside it is placed.
TEST_F(LevelVehicleRows, AVehicleWhoseModelLacksAWheelIsLeftOutAndTold) {
    content::Output generated("data");
    content::GenerateVehicles(generated);
    ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
    const struct {
        const char* file;
        std::string text;
        const char* wheel;
    } cases[] = {
        {"tyres.mbm", EditedBuggy({{"Wheel", "Tyre"}}), "FLWheel"},
        {"three.mbm", EditedBuggy({{"BRWheel", "BRSpare"}}), "BRWheel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteText(std::string("data\\models\\vehicles\\") + c.file, c.text);
        VehicleType buggy;
        buggy.name = "Buggy";
        buggy.modelPath = "data\\models\\vehicles\\buggy.mbm";
        buggy.seatNames = {"Driver", "Gunner"};
        VehicleType edited = buggy;
        edited.modelPath = std::string("data\\models\\vehicles\\") + c.file;
        VehicleTypes = {buggy, edited};
        WriteText("level.txt",
                  "Vehicles\ncnt: 2\ntype\tpos\t\trot\n0\t(0.00,0.00,2.00)\t0.00\n1\t(10.00,0.00,2.00)\t0.00\n\n");
        World world(nullptr);
        ASSERT_TRUE(world.LoadLevel("level.txt", LevelVehicles));
        ASSERT_EQ(1u, world.vehicles.size());
        EXPECT_EQ(0, world.vehicles[0]->typeIndex);
        const std::string problem = "Vehicles row 2: the vehicle's model " + edited.modelPath + " has no wheel bone " +
                                    c.wheel + "; the vehicle is left out";
        EXPECT_EQ(1, std::count(world.loadProblems.begin(), world.loadProblems.end(), problem));
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(), "level.txt:5: " + problem + "\n"));
    }
    VehicleTypes.clear();
}

}  // namespace
