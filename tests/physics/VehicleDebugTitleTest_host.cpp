#include "app/MainWindowTitle.h"
#include "physics/Integrators.h"
#include "physics/VehicleBody.h"

#include <gtest/gtest.h>

namespace {

// The host keeps the title that the game window would show.
TEST(VehicleDebugTitleTest, TheDebugStepShowsItsLineInTheWindowTitle) {
    VehicleBody body;
    body.angularVelocity = {0.5f, -0.25f, 2.0f};
    body.timedTorques.push_back({{0, 0, 1}, 1.0f});
    Matrix3 orientation = Matrix3::Identity();
    SetMainWindowTitle("");
    IntegrateVehicleWithDebugLine(0.01f, body, orientation);
    EXPECT_EQ("0.500000 -0.250000 2.000000 0 1", GetMainWindowTitle());
}

}  // namespace
