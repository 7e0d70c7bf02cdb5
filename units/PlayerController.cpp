/*
 * Runs the player's side of a soldier frame by frame: dialogue skipping, control of a living
 * soldier, the camera after a death, and the sway of the weapon in first person. Update takes one
 * of two paths by respawnTime: above 0 it runs the death camera, otherwise it passes input to the
 * soldier and watches for his death. A death releases the soldier, and when the countdown ends a
 * search hands control to another, tries again later or ends the game. Input handling adds to
 * springImpulse, and UpdateFirstPersonView turns those impulses into movement of the weapon.
 * World, cameras and display are borrowed pointers, and each may be null.
 */
#include "units/PlayerController.h"

#include "model/UiModel.h"

#include "app/InputMap.h"
#include "app/TextInput.h"
#include "core/ConsoleHooks.h"
#include "core/ScopedLock.h"
#include "model/Bone.h"
#include "scene/Camera.h"
#include "scene/CameraPair.h"
#include "scene/GameCamera.h"
#include "scene/ViewBasis.h"
#include "sound/EventSounds.h"
#include "units/CameraLift.h"
#include "units/ControllerHud.h"
#include "units/Soldier.h"
#include "units/Weapon.h"
#include "units/ai/Squad.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr float HurtPerDamage = 0.008f;
constexpr int LeastHurt = 15;
constexpr float DeathCameraBack = 40.0f;
constexpr float DeathCameraUp = 30.0f;
constexpr float NewSoldierLook = 1000.0f;
constexpr int GameOverMode = 2;
constexpr float SpringRestTolerance = 0.001f;
constexpr float SwayReach = 0.3f;
// Angles in radians: 0.1 is about 5.7 degrees and the 0.14 below about 8.
constexpr float WeaponTiltY = 0.1f;
constexpr float WeaponTiltZ = 0.14f;
constexpr int EscapeCharacter = 0x1B;

Matrix4 RowsToMatrix(Vec3 a, Vec3 b, Vec3 c) {
    Matrix3 m;
    const Vec3 rows[3] = {a, b, c};
    for (int r = 0; r < 3; ++r) {
        m.m[r * 3 + 0] = rows[r].x;
        m.m[r * 3 + 1] = rows[r].y;
        m.m[r * 3 + 2] = rows[r].z;
    }
    return Matrix4::FromMatrix3(m);
}

}  // namespace

PlayerController& PlayerController::Instance() {
    static PlayerController controller;
    return controller;
}

PlayerController::PlayerController() { Reset(); }

// Also runs from the constructor, where cameras is still null and the camera block is skipped. The
// soldier and hud pointers are dropped and have to be set again afterwards, while world, cameras
// and hurtFlash keep their values.
void PlayerController::Reset() {
    GameCamera* camera = DrivenCamera();
    inputEnabled = 1;
    viewMode = ThirdPerson;
    lastHealth = 0.0f;
    grenadeHoldTime = 0.0f;
    stepTime = 0.0f;
    respawnTime = 0.0f;
    stepSide = 1.0f;
    soldier = nullptr;
    hud = nullptr;
    targetSoldier = nullptr;
    deathPosition = {0.0f, 0.0f, 0.0f};
    deathFacing = {1.0f, 0.0f, 0.0f};
    skipEcho = SkipEcho::None;
    for (int i = 0; i < SpringCount; ++i) {
        springOffset[i] = springVelocity[i] = springImpulse[i] = {0.0f, 0.0f, 0.0f};
    }
    if (camera) {
        camera->SetPosition({10.0f, 0.0f, 1.0f}, true);
        camera->SetTarget({0.0f, 0.0f, 1.0f}, true);
        camera->SetUp({0.0f, 0.0f, 1.0f}, true);
    }
}

GameCamera* PlayerController::DrivenCamera() const { return cameras ? &cameras->Get(0) : nullptr; }

void PlayerController::SetInputEnabled(bool enabled) {
    inputEnabled = enabled ? 1 : 0;
    if (soldier) {
        soldier->frozen = enabled ? 0 : 1;
    }
}

// The old soldier's flag is cleared before the new one's is set, so passing the same soldier again
// leaves him controlled. Null releases control. Both flags are settled before any squad chooses
// its leader.
void PlayerController::SetSoldier(Soldier* controlled) {
    Soldier* previous = soldier;
    if (previous) {
        previous->playerControlled = 0;
    }
    if (controlled) {
        controlled->playerControlled = 1;
    }
    soldier = controlled;
    // The player's soldier leads its squad, and the squad it left follows a bot again.
    Squad* squad = controlled ? controlled->squad : nullptr;
    if (squad) {
        squad->ChooseLeader();
    }
    // A squad that holds both soldiers has already chosen above and is not asked twice.
    if (previous && previous->squad && previous->squad != squad) {
        previous->squad->ChooseLeader();
    }
}

void PlayerController::ForgetSoldier(const Soldier* removed) {
    if (targetSoldier == removed) {
        targetSoldier = nullptr;
    }
}

void PlayerController::DrawSharedModel() {
    if (Model* model = GetUiModel()) {
        model->Draw(false);
    }
}

void PlayerController::AddHurtFlash(int damage) {
    hurtFlash += static_cast<float>(std::max(damage, LeastHurt)) * HurtPerDamage;
}

void PlayerController::SetNodesHidden(bool hidden) {
    Bone* root = soldier ? soldier->model.Root() : nullptr;
    if (!root) {
        return;
    }
    std::vector<Bone*> bones;
    root->CollectDescendants(bones);
    // The view toggle, a take-over and the death camera hide and show the body outside the world
    // update; the visibility thread reads the flags under the world lock.
    std::optional<ScopedLock> guard;
    // The optional keeps the lock until the method returns, past the loop below; a soldier without
    // a world takes no lock.
    if (soldier->world) {
        guard.emplace(soldier->world->lock);
    }
    for (Bone* bone : bones) {
        bone->hidden = hidden ? 1 : 0;
    }
}

void PlayerController::SkipDialogue() {
    if (!world) {
        return;
    }
    // The echo is read and cleared at once, so it mutes one source for a single frame. If a device
    // press skips a line in frame 1, typed characters are ignored in frame 2 and heard again in
    // frame 3.
    const SkipEcho echo = skipEcho;
    skipEcho = SkipEcho::None;
    const bool pressed = echo != SkipEcho::Device && InputMap::Get().AnyPressed();
    // Escape pauses the game: its character reads no line, whether it comes before its key or after.
    const bool typed = echo != SkipEcho::Typed && TextInput::HasCharsOtherThan(EscapeCharacter);
    // A press reads only a line the player has seen: not one whose box is still opening.
    const bool shown = !hud || hud->IsDialogueShown();
    if (!world->dialogue.IsWaitingForKey() || !shown || !(pressed || typed)) {
        return;
    }
    world->dialogue.SetTimer(0.0f);
    // When both sources arrive in the same frame the press has no echo left to come, and nothing
    // is muted.
    if (pressed != typed) {
        skipEcho = pressed ? SkipEcho::Typed : SkipEcho::Device;
    }
}

void PlayerController::Update(float dt) {
    // Comes before the checks for a soldier and for input, so lines can be skipped during the
    // death camera and while input is off.
    SkipDialogue();
    if (respawnTime > 0.0f) {
        if (!deathSoundPlayed) {
            const CameraBase* current = GetCurrentCamera();
            const Vec3 at = soldier   ? soldier->GetPosition()
                            : current ? current->GetPosition()
                                      : Vec3{0.0f, 0.0f, 0.0f};
            PlayPlayerDeathSound(at);
            deathSoundPlayed = 1;
        }
        RunDeathCamera(dt);
    } else {
        if (!soldier) {
            return;
        }
        if (inputEnabled) {
            deathSoundPlayed = 0;
            Look(dt);
            Move(dt);
            Actions(dt);
            TakeOver();
            ToggleView();
            // Checked last, as the actions and a take-over may have changed the soldier or his
            // health. With input off a death waits here until input returns.
            if (soldier->health <= 0.0f && respawnTime == 0.0f) {
                StartDeathCamera(soldier->GetPosition());
            }
        }
    }
    if (soldier) {
        playerPosition = soldier->GetPosition();
        ConsoleHooks::SetVec3Ptr("playerpos", &playerPosition);
    }
}

// The facing is read and the bones are shown while soldier is still set, because SetNodesHidden
// works on the current soldier. Third person is restored so that the next soldier's body is not
// hidden.
void PlayerController::StartDeathCamera(Vec3 position) {
    respawnTime = DeathCameraSeconds;
    deathPosition = position;
    deathFacing = soldier->body.facing;
    SetNodesHidden(false);
    soldier->playerControlled = 0;
    soldier = nullptr;
    viewMode = ThirdPerson;
}

// Counts respawnTime down while holding a view 40 behind and 30 above the place of death, then
// searches the player's team. With the 4 second start and a dt of 0.5, seven calls hold the view
// and the eighth reaches 0 and searches.
void PlayerController::RunDeathCamera(float dt) {
    GameCamera* camera = DrivenCamera();
    respawnTime -= dt;
    // The view ends when its time is spent, at exactly 0 too: a countdown that lands on 0 would
    // otherwise be neither running nor searching, and the player would wait without a soldier for good.
    if (respawnTime > 0.0f) {
        if (camera) {
            Vec3 view = deathPosition - deathFacing * DeathCameraBack + Vec3{0.0f, 0.0f, DeathCameraUp};
            if (world) {
                // Over the land wherever the camera stands on its way there, and there.
                const Vec3 now = camera->GetPosition();
                const Vec3 lifted = LiftAboveLand(world->terrain, now, deathPosition);
                if (lifted.z > now.z) {
                    camera->SetPosition(lifted, true);
                }
                view = LiftAboveLand(world->terrain, view, deathPosition);
            }
            camera->SetPosition(view, false);
            camera->SetTarget(deathPosition, true);
        }
        return;
    }
    Soldier* nearest = nullptr;
    float best = 0.0f;
    if (world && world->TeamCount() > 0) {
        for (Soldier* candidate : world->teams[0]) {
            const float distance = Vec3::Distance(candidate->GetPosition(), deathPosition);
            // The first living candidate is accepted whatever its distance, since best starts at 0
            // and means nothing until nearest is set.
            if (candidate->health > 0.0f && (!nearest || distance < best)) {
                nearest = candidate;
                best = distance;
            }
        }
    }
    if (nearest) {
        SetSoldier(nearest);
        if (camera) {
            // The target is placed from the camera's own position, so the view runs parallel to
            // the new soldier's facing, and Look turns on from that direction.
            camera->SetTarget(camera->GetPosition() + nearest->body.facing * NewSoldierLook, true);
        }
        // Must be exactly 0: Update starts the next death camera from that value alone, and the
        // subtraction above may have left it negative.
        respawnTime = 0.0f;
        return;
    }
    // A game that cannot go on ends as a lost mission does.
    const bool missions = world && world->setup.gameType == GameMissions;
    // Without a living team-mate, missions end here, and other games end if the side does not come
    // back. With no hud, or with mission complete shown, the search is repeated instead.
    if (hud && !hud->IsMissionCompleteShown() && (missions || !hud->PlayerSideComesBack())) {
        hud->SetMode(GameOverMode);
        return;
    }
    // Being above 0, this sends Update back to the death camera, which holds its view for another
    // second before the next search.
    respawnTime = SearchAgainSeconds;
}

void PlayerController::UpdateFirstPersonView(float dt) {
    GameCamera* camera = DrivenCamera();
    if (respawnTime > 0.0f || !soldier || viewMode != FirstPerson || !camera) {
        return;
    }
    Weapon* weapon = soldier->CurrentWeapon();
    if (!weapon || !soldier->model.FindBone("RLowerArm")) {
        return;
    }
    SetNodesHidden(true);
    const Vec3 base = camera->GetPosition() + GetViewRight() * 0.35f - GetViewUp() * 0.85f + GetViewForward() * 1.7f;
    Vec3 p = base;
    for (int i = 0; i < SpringCount; ++i) {
        const Vec3 force =
            springImpulse[i] - springOffset[i] * SpringStiffness[i] - springVelocity[i] * SpringDamping[i];
        // Velocity is updated before the offset, with the impulse acting as a force for one frame.
        // An impulse of 20 on a resting spring with dt 0.02 gives a velocity of 0.4 and a step of
        // 0.008.
        springVelocity[i] += force * dt;
        Vec3 step = springVelocity[i] * dt;
        // The step limit applies beyond the tolerance alone: at rest reach is 0, and cutting the
        // step to it would keep the spring from ever starting.
        const float reach = springOffset[i].Length();
        // No overshoot past rest in one frame.
        if (reach > SpringRestTolerance && step.Length() > reach) {
            step = step.Normalized() * reach;
            springVelocity[i] = {0.0f, 0.0f, 0.0f};
        }
        springOffset[i] += step;
        springImpulse[i] = {0.0f, 0.0f, 0.0f};
        p += springOffset[i];
        // Limits the drawn point to 0.3 from rest after each spring, while the springs' own
        // offsets stay as they are.
        if (Vec3::Distance(p, base) > SwayReach) {
            p = base + (p - base).Normalized() * SwayReach;
        }
    }
    Matrix4 m = Matrix4::FromDirection((camera->GetTarget() - p).Normalized());
    const Matrix4 tiltY = RowsToMatrix({std::cos(WeaponTiltY), 0.0f, -std::sin(WeaponTiltY)}, {0.0f, 1.0f, 0.0f},
                                       {std::sin(WeaponTiltY), 0.0f, std::cos(WeaponTiltY)});
    const Matrix4 tiltZ = RowsToMatrix({std::cos(WeaponTiltZ), std::sin(WeaponTiltZ), 0.0f},
                                       {-std::sin(WeaponTiltZ), std::cos(WeaponTiltZ), 0.0f}, {0.0f, 0.0f, 1.0f});
    m = Matrix4::Multiply(Matrix4::Multiply(m, tiltY), tiltZ);
    weapon->SetAim(Matrix3::Transform(Matrix3::FromMatrix4(m), {1.0f, 0.0f, 0.0f}));
    // The position goes into the fourth column after the tilts are multiplied in, so they turn the
    // weapon about its own origin without moving it.
    m.m[3] = p.x;
    m.m[7] = p.y;
    m.m[11] = p.z;
    weapon->SetMatrix(m);
    weapon->SetPosition(p);
}
