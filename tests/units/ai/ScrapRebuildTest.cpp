#include "physics/BodyParts.h"
#include "tests/units/ai/FlatLandBots.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ScrapRebuildTest = FlatLandBotTest;

// A scavenger gathers a fallen soldier's scattered pieces and builds a soldier of them, whose type's
// model cannot be loaded (here no type names one): the rebuilt body keeps no collision of the body it
// was, whose bones the failed load has let go, at slow and at fast frame rates.
TEST_F(ScrapRebuildTest, ASoldierRebuiltWithoutAModelKeepsNoCollisionOfHisOldBody) {
    int rebuilds = 0;
    AtRatesAndSeeds({4.0f, 8.0f, 30.0f}, [&](float framesPerSecond) {
        Soldier* fallen = AddSoldier(0, {30.0f, 30.0f, 0.0f});
        AddSoldier(1, {45.0f, 30.0f, 0.0f});
        StartBots();
        fallen->health = 0.0f;
        DamageBodyPart(*fallen, "Chest", BodyPartShot, {1.0f, 0.0f, 0.0f}, {30.0f, 30.0f, 1.0f});
        bool rebuilt = false;
        for (int step = 0; step < static_cast<int>(30.0f * framesPerSecond); ++step) {
            world.Update(1.0f / framesPerSecond);
            rebuilt = rebuilt || std::count_if(world.soldiers.begin(), world.soldiers.end(),
                                               [](const Soldier* soldier) { return soldier->health > 0.0f; }) > 1;
        }
        rebuilds += rebuilt ? 1 : 0;
        for (const Soldier* soldier : world.soldiers) {
            if (!soldier->model.Root()) {
                EXPECT_FALSE(soldier->collision.IsAttached()) << "a body without a model keeps its old collision";
            }
        }
    });
    EXPECT_GT(rebuilds, 0) << "no scavenger built a soldier of the scrap";
}

}  // namespace
