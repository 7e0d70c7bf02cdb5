/*
 * Turns one frame of keys, mouse and mapped actions into commands for the controlled soldier and
 * his camera. Look comes first, turning the view, setting facing and aim, finding the soldier
 * looked at and placing the camera; Move then steers by that new view. Actions handles vehicles,
 * weapons and grenades, after which TakeOver may switch to the soldier Look found and ToggleView
 * may change the view. The steps read soldier without a null check, apart from TakeOver, so Update
 * calls them while one is set. Look, Move and Fire also feed the springs that sway the weapon in
 * first person.
 */
#include "units/PlayerController.h"

#include "app/DirectInputKeys.h"
#include "app/GameAction.h"
#include "app/InputMap.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "core/MathConstants.h"
#include "core/Random.h"
#include "physics/Integrators.h"
#include "render/RenderStates.h"
#include "scene/GameCamera.h"
#include "scene/ViewBasis.h"
#include "units/CameraLift.h"
#include "units/ControllerHud.h"
#include "units/Soldier.h"
#include "units/Weapon.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Keys the controller reads beside the action map (DirectInput codes).
constexpr int KeyUp = 0xC8;
constexpr int KeyDown = 0xD0;
constexpr int KeyLeft = 0xCB;
constexpr int KeyRight = 0xCD;
constexpr int KeyNumpad0 = 0x52;
constexpr int KeyNumpad1 = 0x4F;
constexpr int KeyNumpad4 = 0x4B;
constexpr int KeyNumpad5 = 0x4C;
constexpr int KeyNumpad6 = 0x4D;
constexpr int KeyRightShift = 0x36;
constexpr int KeyLeftAlt = 0x38;
constexpr int KeyRightAlt = 0xB8;
constexpr int KeyRightControl = 0x9D;
constexpr int KeyBackspace = 0x0E;

// Per view: look scale and response, pitch limit, camera distance behind and height above.
struct ViewParameters {
    float scale;
    float response;
    float pitchLimit;
    float distance;
    float height;
};
// Indexed by view, third person first. The limits are about 29.4 and 59.4 degrees; staying short
// of vertical keeps a usable level direction and pitch axis in Look.
constexpr ViewParameters Views[] = {
    {0.00025f, 0.08f, Pi / 6.0f - 0.01f, 6.0f, 2.7f},
    {0.00075f, 0.05f, Pi / 3.0f - 0.01f, 1.5f, 2.35f},
};

constexpr float AimReach = 10000.0f;
constexpr float StepSeconds = 0.3f;
constexpr float Standing = 0.01f;
constexpr float InstantGlide = 8e7f;
constexpr float ScoreTableSeconds = 2.5f;
constexpr float GrenadeHoldSeconds = 0.25f;

bool AnyDown(std::initializer_list<int> keys) {
    return std::any_of(keys.begin(), keys.end(), [](int key) { return Keyboard::IsDown(key); });
}

bool AnyPressed(std::initializer_list<int> keys) {
    return std::any_of(keys.begin(), keys.end(), [](int key) { return Keyboard::Pressed(key); });
}

Vec3 Horizontal(Vec3 v) { return Vec3{v.x, v.y, 0.0f}.Normalized(); }

// The limit must not be negative. With a limit of 6, a value of 9 gives 6 and -9 gives -6.
float ClampSigned(int value, int limit) { return static_cast<float>(std::clamp(value, -limit, limit)); }

bool UsePressed() {
    return InputMap::Get().Pressed(ActionUse) || AnyPressed({DikLeftShift, KeyRightShift, KeyNumpad6});
}

}  // namespace

// Turns by the look movement of this frame, so dt plays no part. The new direction gives a far aim
// point, from which the soldier's facing, his aim and the camera's place are worked out in turn.
void PlayerController::Look(float /*dt*/) {
    GameCamera* camera = DrivenCamera();
    int dx = 0;
    int dy = 0;
    InputMap::Get().GetLookDelta(dx, dy, false);
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    Graphics::GetViewportRect(x, y, width, height);
    if (camera) {
        const ViewParameters& view = Views[viewMode == FirstPerson ? 1 : 0];
        const Vec3 eye = camera->GetPosition();
        const Vec3 f = (camera->GetTarget() - eye).Normalized();

        // Multiplying by the absolute value squares the movement but keeps its sign, so small
        // movements stay fine and large ones turn fast. In third person dx = 10 turns 100 * 0.08 *
        // 0.00025 = 0.002 radians and dx = 50 turns 0.05.
        const float theta = -static_cast<float>(dx * std::abs(dx)) * view.response * view.scale;
        Matrix3 yaw = Matrix3::Identity();
        yaw.m[0] = std::cos(theta);
        yaw.m[1] = std::sin(theta);
        yaw.m[3] = -std::sin(theta);
        yaw.m[4] = std::cos(theta);
        springImpulse[2] += GetViewRight() * ClampSigned(dx, 6) * 0.5f;

        const Vec3 level = Horizontal(f);
        const float along = f.x * level.x + f.y * level.y;
        // Rounding can lift the cosine just above 1, where acos has no result, so that counts as
        // level. As acos gives no negative angle, the sign is taken from f.z below.
        float elevation = along > 1.0f ? 0.0f : std::acos(along);
        if (f.z < 0.0f) {
            elevation = -elevation;
        }
        float phi = -static_cast<float>(dy * std::abs(dy)) * view.response * view.scale;
        // The turn is cut so that the pitch ends on the limit: at an elevation of 0.50 with a
        // limit of 0.5136, a phi of 0.05 becomes 0.0136. A view already past the limit, as after
        // leaving first person, is brought back in the same frame.
        if (elevation + phi >= view.pitchLimit) {
            phi = view.pitchLimit - elevation;
        } else if (elevation + phi <= -view.pitchLimit) {
            phi = -view.pitchLimit - elevation;
        }
        springImpulse[2] += GetViewUp() * ClampSigned(dy, 2) * 0.5f;

        const Matrix3 pitch = Matrix3::FromAxisAngle(Vec3::Cross(f, {0.0f, 0.0f, 1.0f}).Normalized(), phi);
        const Vec3 direction = Matrix3::Transform(Matrix3::Multiply(yaw, pitch), f);
        const Vec3 aimPoint = eye + direction * AimReach;
        const Vec3 position = soldier->GetPosition();
        const Vec3 a = (aimPoint - position).Normalized();
        const bool immediate = viewMode == FirstPerson;

        // In a vehicle the aim is left alone and targetSoldier keeps its last value.
        if (soldier->vehicleRole == OnFoot) {
            targetSoldier = nullptr;
            RayHit hit;
            const Ray look = {eye, (aimPoint - eye).Normalized()};
            if (world && world->physics.CastRay(look, QueryAll, hit, soldier, 3, 1)) {
                if (hit.partKind == HitSoldier) {
                    targetSoldier = static_cast<Soldier*>(hit.part);
                }
                // The camera stands away from the soldier, so his aim is taken from his own
                // position to the point the view ray hit, while his facing follows the far aim
                // point. At distance 0 there is no direction to divide out, and both stay
                // unchanged.
                const float g = Vec3::Distance(hit.point, position);
                if (g != 0.0f) {
                    soldier->SetFacingTarget(a, immediate);
                    soldier->SetAimTarget((hit.point - position) * (1.0f / g), g, immediate);
                }
            } else {
                soldier->SetFacingTarget(a, immediate);
                soldier->SetAimTarget(a, Vec3::Distance(aimPoint, position), immediate);
            }
        }

        Vec3 e = position + Horizontal(-a) * view.distance;
        e.z = position.z + view.height;
        if (viewMode == ThirdPerson && a.z <= 0.0f) {
            // Looking down moves the camera forward and up by the square of a.z. At a.z = -0.4, t
            // is 0.16, so the camera goes from 6 behind and 2.7 above to 5.04 behind and 3.98
            // above.
            const float t = a.z * a.z;
            e = e * (1.0f - t) + (e + Horizontal(a) * 6.0f + Vec3{0.0f, 0.0f, 8.0f}) * t;
        } else if (viewMode == ThirdPerson) {
            // Looking up draws the camera in and down towards a point 2 below the soldier's
            // position. At a.z = 0.4 it stands 3.6 behind and 0.82 above.
            const float t = a.z;
            e = e * (1.0f - t) + (position - Vec3{0.0f, 0.0f, 2.0f}) * t;
        } else {
            // A level or raised view has the eye at 2.35 - 0.35 = 2.0 above the position; looking
            // down raises it smoothly, to 2.175 at a.z = -0.5.
            e.z -= a.z >= 0.0f ? 0.35f : (1.0f + a.z) * 0.35f;
        }
        if (world) {
            e = LiftAboveLand(world->terrain, e, aimPoint);
        }
        camera->SetTarget(aimPoint, true);
        // Measures how far the camera still was from its glide target, so it has to come before
        // SetPosition moves the camera.
        const float g = Vec3::Distance(camera->GetGlideTarget(), camera->GetPosition());
        camera->SetPosition(e, true);
        const bool still = std::fabs(soldier->body.moveSpeed) <= Standing && g <= Standing;
        // First person and a settled camera behind a standing soldier glide at once; otherwise the
        // speed grows with the distance left, so 0.5 gives 4.
        camera->GlideTo(e, viewMode == FirstPerson || still ? InstantGlide : g * 8.0f);
    }
    Mouse::SetPosition((width - x) / 2, (height - y) / 2, false, false);
}

// A driver's keys set the throttle, with ahead winning over back, and other passengers get nothing
// here. On foot the held directions are added up relative to the level view, so opposite keys
// cancel out.
void PlayerController::Move(float dt) {
    GameCamera* camera = DrivenCamera();
    const InputMap& input = InputMap::Get();
    if (soldier->vehicleRole == Driver) {
        // The keys drive, and so does the forward and back movement of a game controller's stick.
        float throttle = 0.0f;
        if (input.Held(ActionAhead) || AnyDown({DikW, KeyUp})) {
            throttle = 1.0f;
        } else if (input.Held(ActionBack) || AnyDown({DikS, KeyDown})) {
            throttle = -1.0f;
        }
        soldier->SetVehicleThrottle(throttle);
        return;
    }
    if (soldier->vehicleRole != OnFoot || !camera) {
        return;
    }
    const Vec3 f = Horizontal(camera->GetTarget() - camera->GetPosition());
    // A quarter turn of f in the ground plane, pointing the way the left keys move: f = (1, 0, 0)
    // gives (0, -1, 0).
    const Vec3 side = {f.y, -f.x, 0.0f};
    Vec3 m = {0.0f, 0.0f, 0.0f};
    if (input.Held(ActionAhead) || AnyDown({DikW, KeyUp})) {
        m += f;
    }
    if (input.Held(ActionBack) || AnyDown({DikS, KeyDown})) {
        m -= f;
    }
    if (input.Held(ActionLeft) || AnyDown({DikA, KeyLeft})) {
        m += side;
    }
    if (input.Held(ActionRight) || AnyDown({DikD, KeyRight})) {
        m -= side;
    }
    if (m.Length() > 0.0f) {
        // Without this a diagonal would have length 1.41 and ask for more speed than a straight
        // line.
        m = m.Normalized();
        stepTime += dt;
        if (stepTime > StepSeconds) {
            const Vec3 steps[2] = {GetViewRight() * RandomFloat() + GetViewUp() * 0.5f,
                                   GetViewRight() * RandomFloat() + GetViewUp() * -0.5f};
            // Each 0.3 seconds of walking kicks the first spring, alternately down and up.
            // stepSide starts at 1 and picks the downward kick, goes to 2 and wraps to 0, picks
            // the upward one and returns to 1.
            springImpulse[0] += steps[stepSide > 0.5f ? 1 : 0];
            stepSide += 1.0f;
            if (stepSide > 1.0f) {
                stepSide = 0.0f;
            }
            stepTime = 0.0f;
        }
    }
    // Also called with a zero vector, which is how releasing the keys reaches the soldier.
    soldier->SetMoveVelocity(m);
    // Walking within 60 degrees of the view sets the drift. In a level view ahead and its
    // diagonals at 45 degrees count, while sideways at 90 and backwards leave the drift as it was.
    if (Vec3::AngleBetween(m, camera->GetTarget() - camera->GetPosition()) < Pi / 3.0f) {
        camera->SetDrift(m * soldier->body.moveSpeed);
    }
    if (input.Held(ActionJump) || AnyDown({DikSpace, KeyNumpad0})) {
        soldier->Jump();
    }
}

void PlayerController::Actions(float dt) {
    const InputMap& input = InputMap::Get();
    // Taken once, before the use key is handled: a soldier who climbs in this frame still gets his
    // weapon keys, and one who climbs out gets them from the next frame.
    const bool inVehicle = soldier->vehicleRole != OnFoot;
    if (UsePressed()) {
        if (inVehicle) {
            soldier->LeaveVehicle();
        } else if (soldier->vehicle) {
            soldier->EnterVehicle();
        } else if (soldier->weaponInReach) {
            soldier->PickUpWeapon();
        }
    }
    if (AnyPressed({KeyLeftAlt, KeyRightAlt}) && hud) {
        if (world && world->setup.gameType == GameSlayer) {
            hud->ToggleScoreTable(ScoreTableSeconds);
        }
        hud->ShowParts();
    }
    if (!inVehicle) {
        const bool switchKeys = AnyPressed({DikTab, KeyRightControl, KeyNumpad4});
        const bool next = input.Pressed(ActionNextWeapon) || switchKeys;
        if (next) {
            soldier->SwitchWeapon(true);
        } else if (input.Pressed(ActionPreviousWeapon)) {
            soldier->SwitchWeapon(false);
        }
        if (input.Pressed(ActionDropWeapon) || AnyPressed({DikCapsLock, KeyNumpad5})) {
            soldier->DropWeapon(SoldierVelocity(soldier->body));
        }
        if (input.Pressed(ActionReload) || AnyPressed({DikR, KeyNumpad1})) {
            soldier->Reload();
        }
        if (input.Held(ActionFire) || Mouse::LeftDown()) {
            Fire();
        }
        if (input.Pressed(ActionMelee) || Keyboard::Pressed(DikF)) {
            if (!soldier->ThrowCarriedPiece()) {
                soldier->Melee();
            }
        }
        Grenade(dt);
    }
    // lastHealth follows every change, but the icon pops just for those outside regeneration. A
    // take-over can count as a change too, as the new soldier's health is compared with the old
    // one's.
    if (soldier->health != lastHealth) {
        if (hud && !soldier->regenerating) {
            hud->PopShieldIcon();
        }
        lastHealth = soldier->health;
    }
}

void PlayerController::Fire() {
    Weapon* weapon = soldier->CurrentWeapon();
    if (!weapon) {
        return;
    }
    // Ammunition and kind are read before the shot, for comparison and recoil after it.
    const unsigned loaded = weapon->LoadedAmmo(false);
    const int kind = weapon->kind;
    if (soldier->FireWeapon()) {
        if (kind == 1) {
            const Vec3 kick =
                GetViewRight() * (RandomFloat() - RandomFloat()) + GetViewUp() * (RandomFloat() - RandomFloat());
            // Normalizing leaves the direction random but gives each kick the same strength of
            // 0.8.
            springImpulse[1] += kick.Normalized() * 0.8f;
        }
        const float recoil = kind == 2 || kind == 5 ? 200.0f : 20.0f;
        springImpulse[2] += -soldier->body.facing * recoil;
    }
    // The weapon is read again only if it is still the one in hand. The icon goes by the loaded
    // count, not by the result of FireWeapon.
    if (hud && soldier->CurrentWeapon() == weapon && weapon->LoadedAmmo(false) != loaded) {
        hud->PopAmmoIcon();
    }
}

// Holding the action past 0.25 seconds throws a carried piece without waiting for the release:
// with dt 0.1 the third frame reaches 0.3 and throws. The timer then starts again from 0.
void PlayerController::Grenade(float dt) {
    const InputMap& input = InputMap::Get();
    if (input.Held(ActionGrenade)) {
        grenadeHoldTime += dt;
        if (grenadeHoldTime > GrenadeHoldSeconds) {
            soldier->ThrowCarriedPiece();
            grenadeHoldTime = 0.0f;
        }
    } else if (input.Released(ActionGrenade) || Mouse::RightReleased()) {
        // The order matters: a release throws the carried piece first, and a grenade is thrown
        // just when no piece was. The icon pops for a grenade alone.
        if (!soldier->ThrowCarriedPiece() && soldier->ThrowGrenade() && hud) {
            hud->PopGrenadeIcon();
        }
    } else {
        grenadeHoldTime = 0.0f;
    }
}

// Runs after Actions on the same use press, so a vehicle or a weapon in reach takes precedence
// over switching soldiers. It also needs a hud, which leaves it out where the controller runs
// without one.
void PlayerController::TakeOver() {
    if (!hud || !soldier || soldier->health <= 0.0f || !UsePressed()) {
        return;
    }
    if (soldier->vehicle || soldier->weaponInReach || !targetSoldier || targetSoldier->team != soldier->team) {
        return;
    }
    if (viewMode == FirstPerson) {
        // SetNodesHidden works on the current soldier, so the old body is shown before the switch
        // and the new one hidden after it.
        SetNodesHidden(false);
    }
    SetSoldier(targetSoldier);
    if (viewMode == FirstPerson) {
        SetNodesHidden(true);
    }
}

void PlayerController::ToggleView() {
    if (!InputMap::Get().Pressed(ActionViewToggle) && !AnyPressed({KeyBackspace, DikLeftControl})) {
        return;
    }
    viewMode = viewMode == FirstPerson ? ThirdPerson : FirstPerson;
    if (viewMode == FirstPerson) {
        // Look and Move add impulses in third person too, where UpdateFirstPersonView does not
        // spend them; without this the whole pile would hit the weapon in the first frame.
        for (Vec3& impulse : springImpulse) {
            impulse = {0.0f, 0.0f, 0.0f};
        }
    }
    SetNodesHidden(viewMode == FirstPerson);
}
