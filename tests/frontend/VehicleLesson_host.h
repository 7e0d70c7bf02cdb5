#pragma once

#include "content/Generators.h"
#include "content/Output.h"
#include "tests/SourceRoot.h"
#include "tests/frontend/FlatLandLesson_host.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "units/VehicleType.h"

#include <gtest/gtest.h>

#include <string>

// The lesson on the flat land with the shipped vehicles' models and stats loaded; a test names where
// its vehicles stand through MoreLevelSections.
class VehicleLesson : public FlatLandLesson {
protected:
    static void SetUpTestSuite() {
        FlatLandLesson::SetUpTestSuite();
        content::Output generated(game_folder::Path() / "data");
        content::GenerateVehicles(generated);
        ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
    }
    void SetUp() override {
        ASSERT_TRUE(LoadVehicleStats(std::string(SourceRoot) + "/data/stats/vehicles.txt"));
        FlatLandLesson::SetUp();
    }
    void TearDown() override {
        FlatLandLesson::TearDown();
        VehicleTypes.clear();
    }

    static Soldier& Player() { return *Controller().soldier; }
    static std::string Prompt() { return Hud().messages.HasPrompt() ? Hud().messages.prompt.front().text.format : ""; }
};
