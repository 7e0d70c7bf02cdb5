#include "tests/units/ai/FlatMap.h"
#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "units/ai/AIManager.h"

#include <gtest/gtest.h>

namespace {

// One squad of side 1 on a flat map, stepped by the world's update on a squad tick.
class SteerCrowdTest : public WorldTest {
protected:
    std::vector<Soldier*> PlaceSquad(int count) {
        std::vector<Soldier*> bots;
        for (int i = 0; i < count; ++i) {
            bots.push_back(world.CreateSoldier(0, 1, {50.0f + 0.5f * static_cast<float>(i), 50.0f, 0.0f}, 0.0f));
        }
        StartOnFlatMap(world, 20);
        return bots;
    }

    void Tick() {
        for (TeamBrain& brain : world.ai.brains) {
            brain.phaseTimer = 0.0f;
            for (Squad& squad : brain.squads) {
                squad.thinkTimer = 0.0f;
                squad.tickTimer = 0.1f;
            }
        }
        world.Update(1.0f / 60.0f);
    }
};

// Each bot steers by what stands around it alone: team mates further apart than the crowding
// distance push none of them aside, whichever bot steered before.
TEST_F(SteerCrowdTest, TeamMatesStandingApartPushNobodyAside) {
    for (const int count : {2, 3, 5}) {
        SCOPED_TRACE(count);
        world.Clear();
        const std::vector<Soldier*> bots = PlaceSquad(count);
        ASSERT_EQ(bots.front()->squad, bots.back()->squad);
        for (std::size_t i = 0; i < bots.size(); ++i) {
            bots[i]->SetPosition({50.0f + 10.0f * static_cast<float>(i), 50.0f, 0.0f});
        }
        for (int tick = 0; tick < 3; ++tick) {
            Tick();
            for (const Soldier* bot : bots) {
                EXPECT_FALSE(bot->bot.Has(BotState::Avoiding)) << "tick " << tick;
            }
        }
    }
}

}  // namespace
