/*
 * Runs the rules of the tutorial missions and of Slayer on top of the world and display
 * interfaces. Update picks the rule set from the game setup on each call. The tutorials share
 * StepStages, which moves from the opening through the dialogue to the goal and the closing fade,
 * and differ in the goal and hints they bring. One timer serves all the timed stages, so each
 * stage sets it for the next. Slayer uses no stages, only a queue of pending respawns. A won
 * mission is recorded and then handed back to the campaign.
 */
#include "frontend/MissionScript.h"

#include "core/Random.h"
#include "frontend/GameSetup.h"
#include "frontend/MissionHud.h"
#include "frontend/MissionRecord.h"
#include "frontend/MissionWorld.h"
#include "world/WorldTypes.h"

#include <cstdio>

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr int kEnemyTeam = 1;
constexpr int kPlayerTeam = 0;

const char* const kDialogueFiles[4] = {
    "data\\dialogue\\dialogue01.txt",
    "data\\dialogue\\dialogue02.txt",
    "data\\dialogue\\dialogue03.txt",
    "data\\dialogue\\dialogue04.txt",
};
// The lessons that name controls say the game controller's buttons in the gamepad programs.
const char* const kGamepadDialogueFiles[4] = {
    "data\\dialogue\\dialogue01_pad.txt",
    "data\\dialogue\\dialogue02.txt",
    "data\\dialogue\\dialogue03_pad.txt",
    "data\\dialogue\\dialogue04.txt",
};
// The number of hint flags for each mission; ShowHintOnce ignores an index at or beyond it, so a
// new hint needs a larger count here.
const std::size_t kHintCounts[4] = {4, 3, 3, 1};

const Vec3 kHideoutPoint = {144.4f, -40.01f, 11.09f};
constexpr float kHideoutRadius = 7.0f;
const Vec3 kMeetingPoint = {70.58f, -90.36f, -53.42f};
constexpr float kMeetingRadius = 45.0f;
constexpr int kReinforcementTypes[4] = {2, 4, 0, 1};
constexpr int kWantedAllies = 11;
// The last mission's soldier walks a few steps ahead as the briefing starts and then waits for the
// player: a walk as long as the reading would carry him down into the river bed among the enemy.
constexpr float kBriefingWalkSeconds = 2.0f;

}  // namespace

MissionScript::MissionScript() { Reset(); }

// The world and display are borrowed, not owned. Update checks only the world for null, so a
// display must be bound with it. An empty random source falls back to GameRandom.
void MissionScript::Bind(MissionWorld* boundWorld, MissionHud* boundHud, std::function<int()> randomSource) {
    world = boundWorld;
    hud = boundHud;
    random = randomSource ? std::move(randomSource) : std::function<int()>(GameRandom);
}

// Puts the rules back to the opening stage but keeps the bindings, profile and campaign return.
// The constructor comes through here before Bind, hence the test for a world.
void MissionScript::Reset() {
    respawnQueue.clear();
    briefingWalk = 0.0f;
    hintShown.clear();
    hintShown.shrink_to_fit();
    stage = 0;
    timer = 0.0f;
    overlayAlpha = 0.0f;
    if (world != nullptr) {
        world->CentreMouse();
        LookFromControlledSoldier({0.0f, 0.0f, 5.0f}, 0.0f);
    }
}

void MissionScript::LookFromControlledSoldier(Vec3 offset, float back) {
    if (!world->HasControlledSoldier()) {
        return;
    }
    const Vec3 facing = world->ControlledFacing();
    // The eye moves back along the facing and the target lies 1000 units ahead on the same line,
    // so the view stays parallel to the soldier's facing.
    const Vec3 eye = world->ControlledPosition() + offset - facing * back;
    world->PlaceCamera(eye, eye + facing * 1000.0f);
}

// True only once the timer would pass below zero: a timer that lands exactly on 0 reports on the
// next call with a positive step. It then stays at 0 and keeps reporting true on such calls until
// it is set again. A negative step counts as none.
bool MissionScript::CountDown(float dt) {
    timer -= dt > 0.0f ? dt : 0.0f;
    if (timer < 0.0f) {
        timer = 0.0f;
        return true;
    }
    return false;
}

void MissionScript::Update(float dt) {
    if (world == nullptr) {
        return;
    }
    const GameSetup& setup = world->Setup();
    if (setup.gameType == GameSlayer) {
        UpdateSlayer(dt);
        return;
    }
    if (setup.gameType != GameMissions) {
        return;
    }
    switch (setup.missionIndex) {
    case 0: UpdateMission1(dt); break;
    case 1: UpdateMission2(dt); break;
    case 2: UpdateMission3(dt); break;
    case 3: UpdateMission4(dt); break;
    default: break;
    }
}

void MissionScript::OpenMission(int mission) {
    timer = 3.0f;
    world->StepController();
    world->SetInputEnabled(false);
    world->LoadDialogue((world->GamepadControls() ? kGamepadDialogueFiles : kDialogueFiles)[mission]);
    if (mission == 3) {
        world->SetAiEnabled(true);
    }
    // The scene comes up out of black.
    hud->StartFade(kOpaqueBlack, 2.0f, true, true);
    // The first mission starts unarmed.
    if (mission == 0 && world->HasControlledSoldier()) {
        world->DiscardControlledWeapon();
    }
    stage = 1;
}

// Moves on by at most one stage per call. Stage 6 is final and does nothing, so only Reset starts
// a mission again.
void MissionScript::StepStages(float dt, int mission, const std::function<bool()>& goalMet) {
    switch (stage) {
    case 0: OpenMission(mission); break;
    case 1:
        if (CountDown(dt)) {
            world->StartDialogue();
            timer = 1.0f;
            if (mission == 3 && world->HasControlledSoldier()) {
                world->WalkControlledSoldier(world->ControlledFacing());
                briefingWalk = kBriefingWalkSeconds;
            }
            stage = 2;
        }
        break;
    case 2:
        // The order of the test matters: the timer stands still while the dialogue runs, which
        // leaves a pause of one second after it before the player gets control.
        if (!world->DialogueActive() && CountDown(dt)) {
            world->SetInputEnabled(true);
            // Creating the flags is what allows hints; until now the empty list has held them all
            // back.
            hintShown.assign(kHintCounts[mission], 0);
            if (mission == 3) {
                world->SetAiEnabled(true);
            }
            stage = 3;
        }
        break;
    case 3:
        if (goalMet()) {
            timer = 5.0f;
            hud->ShowMissionComplete();
            hud->SetHudVisible(false);
            stage = 4;
        }
        break;
    case 4:
        if (CountDown(dt)) {
            // and goes down into it before the campaign returns.
            hud->StartFade(kOpaqueBlack, 1.0f, true, false);
            timer = 1.2f;
            stage = 5;
        }
        break;
    case 5:
        if (CountDown(dt)) {
            // The stage is set before the hand-back, so the win is recorded once and a Reset made
            // from the callback is not overwritten.
            stage = 6;
            MissionWon();
        }
        break;
    default: break;
    }
}

void MissionScript::ShowHintOnce(std::size_t index, bool condition, float seconds, const std::string& text) {
    if (index >= hintShown.size() || hintShown[index] != 0 || !condition) {
        return;
    }
    hintShown[index] = 1;
    world->ShowMessage(seconds, text);
}

void MissionScript::UpdateMission1(float dt) {
    // This hint shows two messages, so it handles its flag itself instead of using ShowHintOnce.
    if (!hintShown.empty() && hintShown[0] == 0 && world->KillCount() > 0) {
        hintShown[0] = 1;
        world->ShowMessage(2.0f, "Nice Kill Soldier.");
        world->ShowMessage(4.0f, "Pick up the pieces to create new soldiers.");
    }
    // Position and grenades may be asked only with a controlled soldier, so this test must come
    // first in the conditions below.
    const bool controlled = world->HasControlledSoldier();
    ShowHintOnce(1, controlled && world->ControlledGrenades() > 0, 3.0f, "Hey you picked up some new grenades");
    ShowHintOnce(2, controlled && Vec3::Distance(world->ControlledPosition(), kHideoutPoint) < kHideoutRadius, 3.0f,
                 "This is it! Flush them all out!");
    ShowHintOnce(3, world->ListedTypes(kPlayerTeam).size() >= 4, 5.0f,
                 "Keep building your soldiers. You will need the reinforcements");
    // Grenades are not kept in this mission; the hint above has already seen the pick-up.
    world->DiscardCarriedGrenades();
    StepStages(dt, 0, [this] { return world->CountAlive(kEnemyTeam) == 0; });
}

// Maps 0..32767 to 0..1, both ends included.
float MissionScript::RandomUnit() { return static_cast<float>(random()) * (1.0f / 32767.0f); }

// Adds three enemies at a height of 100 around one of two centres. The difference of two random
// values keeps each offset within 20 units and makes small ones likelier: 0.75 and 0.25 give 10.
// Each draw has its own statement, so a seeded source gives the same points every time.
void MissionScript::BringEnemies() {
    for (int i = 0; i < 3; ++i) {
        const bool north = (random() & 1) != 0;
        const float ya = RandomUnit();
        const float dy = 20.0f * (ya - RandomUnit());
        const float xa = RandomUnit();
        const float dx = 20.0f * (xa - RandomUnit());
        const Vec3 point = north ? Vec3{3.99f + dx, 55.15f + dy, 100.0f} : Vec3{dx - 2.23f, dy - 26.86f, 100.0f};
        world->RespawnSoldier(point, kEnemyTeam, kReinforcementTypes[random() % 4]);
    }
}

void MissionScript::UpdateMission2(float dt) {
    // The goal check also brings the reinforcements, so they come only in the goal stage. Fewer
    // than three living enemies call for three more; eleven living soldiers, the player included,
    // win.
    StepStages(dt, 1, [this] {
        if (world->CountAlive(kEnemyTeam) < 3) {
            BringEnemies();
        }
        return world->CountAlive(kPlayerTeam) >= kWantedAllies;
    });
}

int MissionScript::SoldierCounter() const {
    const int alive = world != nullptr ? world->CountAlive(kPlayerTeam) : 0;
    if (alive <= 0) {
        return 0;
    }
    // One alive shows 0, five show 4, and eleven or more show 10, the point where the mission's
    // goal is met.
    return alive <= kWantedAllies ? alive - 1 : kWantedAllies - 1;
}

std::string MissionScript::SoldierCounterText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%i / 10", SoldierCounter());
    return text;
}

void MissionScript::UpdateMission3(float dt) {
    StepStages(dt, 2, [this] { return world->CountAlive(kEnemyTeam) == 0; });
}

void MissionScript::UpdateMission4(float dt) {
    ShowHintOnce(
        0, world->HasControlledSoldier() && Vec3::Distance(world->ControlledPosition(), kMeetingPoint) < kMeetingRadius,
        4.0f, "You made it, well just let the other soldiers handle the rest.");
    // The stage seen here is the one the previous update left, since StepStages runs last. The
    // camera follows from behind until the player gets control.
    if (stage == 1 || stage == 2) {
        LookFromControlledSoldier({0.0f, 0.0f, 2.7f}, 6.0f);
    }
    // StepStages starts the walk further down, so the countdown begins on the following update. A
    // zero velocity then halts the soldier.
    if (briefingWalk > 0.0f) {
        briefingWalk -= dt;
        if (briefingWalk <= 0.0f && world->HasControlledSoldier()) {
            world->WalkControlledSoldier({0.0f, 0.0f, 0.0f});
        }
    }
    // The goal waits until the hint's own line has been read.
    StepStages(dt, 3, [this, dt] {
        // Stage 2 leaves the timer at 0, so CountDown passes at the first positive step unless
        // SetTimer has given it more time.
        return !hintShown.empty() && hintShown[0] != 0 && CountDown(dt) && !world->DialogueActive();
    });
}

bool MissionScript::BringsBackPlayerSide() const {
    return world != nullptr && world->Setup().gameType == GameSlayer && world->SpawnCount() > 0;
}

void MissionScript::UpdateSlayer(float dt) {
    for (int team = 0; team < world->TeamCount(); ++team) {
        int count = world->CountAlive(team);
        // Respawns already queued count as living, so a beaten team gets one entry and not a new
        // one on each update.
        for (const PendingRespawn& pending : respawnQueue) {
            count += pending.team == team ? 1 : 0;
        }
        const int spawns = world->SpawnCount();
        // Levels without spawns must leave here, before the remainder by the spawn count is taken.
        if (count != 0 || spawns <= 0) {
            continue;
        }
        const int chosen = random() % spawns;
        respawnQueue.push_back({world->SpawnDelay(chosen), world->SpawnPoint(chosen), team});
        if (team == kPlayerTeam) {
            hud->ToggleScoreTable(2.5f);
        }
    }
    // Entries queued above are counted down in this same update, so a delay of 0 brings the
    // soldier back at once when time passes.
    for (auto it = respawnQueue.begin(); it != respawnQueue.end();) {
        it->remaining -= dt;
        if (it->remaining < 0.0f) {
            world->RespawnSoldier(it->point, it->team, 0);
            it = respawnQueue.erase(it);
        } else {
            ++it;
        }
    }
    if (world->KeyPressed(HKey)) {
        hud->SetMode(MissionHud::EndOfGameMode);
    }
    // Asked only in play mode, so the time limit does not set the end mode again on every update.
    if (hud->GetMode() == MissionHud::PlayMode && world->GameClock() >= static_cast<float>(world->Setup().timeLimit)) {
        hud->SetMode(MissionHud::EndOfGameMode);
    }
}

// Needs a bound world. The win is recorded before the hand-back, so the campaign finds the profile
// up to date; without a profile the campaign is still called.
void MissionScript::MissionWon() {
    const GameSetup& setup = world->Setup();
    if (profile != nullptr) {
        RecordMissionWin(*profile, world->ListedTypes(kPlayerTeam), setup.gameType, setup.missionIndex);
    }
    if (campaignReturn) {
        campaignReturn(MissionsPage, setup.profileIndex, setup.gameType);
    }
}
