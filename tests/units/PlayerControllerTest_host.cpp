/*
 * Drives the PlayerController through scripted devices and checks what reaches the soldier,
 * camera, vehicle and display. A test writes the device state, polls it and then calls the
 * controller's Update; Frame does this for keyboard and mouse, while the gamepad tests also poll
 * the InputMap themselves. The controller and the InputMap are shared instances, so tests put back
 * the cameras, control scheme and joystick they change. Loops over cases often end with an empty
 * Frame, which lets the keys go before the next case.
 */
#include "app/DirectInputKeys.h"
#include "app/InputMap.h"
#include "app/Joystick.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "core/MathConstants.h"
#include "scene/CameraPair.h"
#include "scene/GameCamera.h"
#include "scene/ViewBasis.h"
#include "tests/units/ScriptedControllerInput.h"
#include "tests/units/SoldierFixture.h"
#include "units/ControllerHud.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"

#include <cmath>
#include <initializer_list>

namespace {

// Records the controller's calls to the display and gives the answers a test has chosen. The
// counters run on from frame to frame, so tests compare them with an earlier reading.
class CountingHud : public ControllerHud {
public:
    void ToggleScoreTable(float) override { ++scoreTables; }
    void ShowParts() override { ++parts; }
    void PopGrenadeIcon() override { ++grenadePops; }
    void PopAmmoIcon() override { ++ammoPops; }
    void PopShieldIcon() override { ++shieldPops; }
    void SetMode(int m) override { mode = m; }
    bool IsMissionCompleteShown() const override { return missionComplete; }
    bool PlayerSideComesBack() const override { return sideComesBack; }
    bool IsDialogueShown() const override { return true; }

    // A mode of -1 means SetMode was not called, which tells a game that goes on waiting from one
    // that has ended.
    int scoreTables = 0, parts = 0, grenadePops = 0, ammoPops = 0, shieldPops = 0, mode = -1;
    bool missionComplete = false;
    bool sideComesBack = false;
};

class PlayerControllerTest : public SoldierTest {
protected:
    PlayerControllerTest() { Look({0, 0, 0}, {1, 0, 0}); }
    // The view basis is not a member of the fixture and outlives it, so it is left looking along
    // +x as the constructor set it.
    ~PlayerControllerTest() override { UpdateViewBasis({0, 0, 0}, {1, 0, 0}); }

    // One frame of input: these keys down, the mouse moved by (dx, dy), then the controller's update.
    void Frame(std::initializer_list<int> keys, float dt = 0.1f, int dx = 0, int dy = 0, bool left = false) {
        // Keys are cleared first, so a key missing from the list counts as let go in this frame.
        std::fill(std::begin(ScriptedInput::Keyboard().keys), std::end(ScriptedInput::Keyboard().keys), 0);
        for (int key : keys) {
            // The high bit is how DirectInput marks a key or button as down.
            ScriptedInput::Keyboard().keys[key] = 0x80;
        }
        MouseDeviceState& mouse = ScriptedInput::Mouse().state;
        mouse.x = dx;
        mouse.y = dy;
        mouse.buttons[0] = left ? 0x80 : 0;
        // The polls stand between writing the state and the update; in another order the
        // controller would act on the input of the frame before.
        Keyboard::Poll();
        Mouse::Poll();
        controller.Update(dt);
    }

    // Camera 0 at once at eye looking at target, and the view basis the scene's next update gives it.
    void Look(Vec3 eye, Vec3 target) {
        camera.SetPosition(eye, true);
        camera.SetTarget(target, true);
        UpdateViewBasis(eye, target);
    }

    // Makes a new soldier with a skeleton, whose bones the view toggle test looks up, and hands it
    // to the controller. Soldiers of earlier calls stay in the world, so a test that loops over
    // cases gathers them.
    Soldier* Controlled(int type = 0) {
        Soldier* soldier = Make(type);
        GiveSkeleton(*soldier);
        soldier->body.onTerrain = 1;
        controller.SetSoldier(soldier);
        return soldier;
    }

    PlayerController& controller = PlayerController::Instance();
    CameraPair cameras;
    // The order of these members matters: camera refers into cameras, and input is built from
    // cameras and destroyed before it.
    GameCamera& camera = cameras.Get(0);
    CountingHud hud;
    ScriptedControllerInput input{world, cameras};
};

TEST_F(PlayerControllerTest, KeysMoveTheSoldierRelativeToTheCamera) {
    // The view is along +x, so D strafes to +y. Ahead counts in full, back and sideways by half,
    // and opposite keys cancel. W with D gives the unit diagonal times 0.75, midway between the
    // two shares, or about 0.53 on each axis.
    const struct {
        std::initializer_list<int> keys;
        Vec3 move;  // before the leg clip's share
        float share;
    } cases[] = {
        {{DikW}, {1, 0, 0}, 1.0f},       {{0xD0}, {-1, 0, 0}, 0.5f},  // down arrow
        {{DikA}, {0, -1, 0}, 0.5f},      {{DikD}, {0, 1, 0}, 0.5f},
        {{DikW, DikS}, {0, 0, 0}, 0.0f}, {{DikW, DikD}, {0.70710677f, 0.70710677f, 0}, 0.75f},
    };
    for (const auto& c : cases) {
        Soldier* soldier = Controlled();
        // The frame of the case before has moved the camera, so the view is set again.
        Look({0, 0, 0}, {1, 0, 0});
        Frame(c.keys);
        EXPECT_TRUE(Vec3::NearlyEqual(c.move * c.share, soldier->body.moveDirection, 1e-5f))
            << c.move.x << ", " << c.move.y;
        Frame({});
    }
}

TEST_F(PlayerControllerTest, StepsKickTheSwayDownFirstThenUp) {
    Controlled();
    Frame({DikW}, 0.2f);
    EXPECT_EQ(0.0f, controller.springImpulse[0].z);
    Frame({DikW}, 0.2f);
    // Nothing uses up the impulse in third person, so the kicks add up: -0.5 is there after 0.4 s
    // of walking, and by 0.8 s a kick of +0.5 has brought the sum back to 0 and stepSide to 1.
    EXPECT_NEAR(-0.5f, controller.springImpulse[0].z, 1e-6f);
    EXPECT_EQ(0.0f, controller.stepSide);
    Frame({DikW}, 0.2f);
    Frame({DikW}, 0.2f);
    EXPECT_NEAR(0.0f, controller.springImpulse[0].z, 1e-6f);
    EXPECT_EQ(1.0f, controller.stepSide);
    // Standing still adds no step.
    Frame({DikW, DikS}, 1.0f);
    EXPECT_NEAR(0.0f, controller.springImpulse[0].z, 1e-6f);
}

TEST_F(PlayerControllerTest, LookingUpStopsAtThePitchLimitOfTheView) {
    // The turn grows with the square of the mouse's movement: 20 gives 400 x 0.08 x 0.00025 =
    // 0.008 rad. A movement of 1000 would give 20 rad, so those rows end at the limit, 0.01 short
    // of 30 degrees in view 0 and of 60 degrees in view 1. A negative dy looks up.
    const struct {
        int view;
        int dy;
        float elevation;
    } cases[] = {
        {0, 0, 0.0f},
        {0, -1000, Pi / 6.0f - 0.01f},
        {0, 1000, -(Pi / 6.0f - 0.01f)},
        {1, -1000, Pi / 3.0f - 0.01f},
        {0, -20, 400.0f * 0.08f * 0.00025f},
    };
    for (const auto& c : cases) {
        Soldier* soldier = Controlled();
        controller.viewMode = c.view;
        Look({0, 0, 0}, {1, 0, 0});
        Frame({}, 0.1f, 0, c.dy);
        const Vec3 look = camera.GetTarget().Normalized();
        EXPECT_NEAR(c.elevation, std::asin(look.z), 1e-4f) << c.view << " " << c.dy;
        EXPECT_NEAR(0.0f, look.y, 1e-5f);
        // The soldier aims along the look; without anything to hit, 10000 units out.
        EXPECT_NEAR(10000.0f, soldier->aimDistance, 1.0f);
    }
}

TEST_F(PlayerControllerTest, TheThirdPersonCameraStandsBehindAndAboveTheSoldier) {
    Soldier* soldier = Controlled();
    soldier->SetPosition({0, 0, 0});
    Frame({});
    EXPECT_TRUE(Vec3::NearlyEqual({-6.0f, 0.0f, 2.7f}, camera.GetPosition(), 1e-3f));
    // The camera is put 106 units from its place along x and gets a step of only 0.001 s, so a
    // glide that took time would leave it far off.
    camera.SetPosition({100, 0, 0}, true);
    camera.Update(0.001f, false, false);
    EXPECT_TRUE(Vec3::NearlyEqual({-6.0f, 0.0f, 2.7f}, camera.GetPosition(), 1e-3f))
        << "behind a soldier standing still the camera glides there at once";
}

TEST_F(PlayerControllerTest, TheViewToggleHidesTheBodyAndClearsTheSway) {
    Soldier* soldier = Controlled();
    controller.springImpulse[2] = {1, 2, 3};
    controller.springOffset[2] = {0.5f, 0, 0};
    // Called directly while in third person, this must return without touching the springs; the
    // offset set above shows it.
    controller.UpdateFirstPersonView(0.1f);
    EXPECT_EQ(0.5f, controller.springOffset[2].x) << "third person leaves the springs alone";
    Frame({0x0E});  // backspace
    EXPECT_EQ(PlayerController::FirstPerson, controller.viewMode);
    EXPECT_EQ(0.0f, controller.springImpulse[2].x);
    EXPECT_EQ(1, soldier->model.FindBone("Head")->hidden);
    // Backspace goes up before left control is pressed, so the second toggle comes from the other
    // key alone.
    Frame({});
    Frame({DikLeftControl});
    EXPECT_EQ(PlayerController::ThirdPerson, controller.viewMode);
    EXPECT_EQ(0, soldier->model.FindBone("Head")->hidden);
}

TEST_F(PlayerControllerTest, TheFirstPersonWeaponHangsBeforeTheCameraWithinTheSwayReach) {
    Soldier* soldier = Controlled();
    controller.viewMode = PlayerController::FirstPerson;
    Look({0, 0, 0}, {10, 0, 0});
    // The impulse of 1000 over 0.1 s becomes a velocity of 100, which in the same step would carry
    // the weapon about 10 units. The offset is held to 0.3 from the base while the velocity keeps
    // its 100.
    controller.springImpulse[1] = {0, 0, 1000};
    controller.UpdateFirstPersonView(0.1f);
    // With the view along +x from the origin, this is 1.7 ahead of the eye, 0.35 to the right and
    // 0.85 below it.
    const Vec3 base = {1.7f, 0.35f, -0.85f};  // to the right, as D strafes
    const Vec3 p = soldier->CurrentWeapon()->GetPosition();
    EXPECT_NEAR(0.3f, Vec3::Distance(p, base), 1e-4f);
    EXPECT_EQ(0.0f, controller.springImpulse[1].z) << "impulses are used up";
    EXPECT_NEAR(100.0f, controller.springVelocity[1].z, 1e-3f);
}

TEST_F(PlayerControllerTest, FiringKicksTheSwayByWeaponKind) {
    const struct {
        int type;
        float recoil;
        bool shake;
        int pops;  // flame units show in sixes: one shot leaves the shown clip as it was
    } cases[] = {{0, 20.0f, true, 1}, {1, 200.0f, false, 1}, {4, 200.0f, false, 1}, {2, 20.0f, false, 0}};
    for (const auto& c : cases) {
        Soldier* soldier = Controlled(c.type);
        controller.hud = &hud;
        // Impulses add up and stay in third person, so the kick of one case would be counted in
        // the next without this.
        for (Vec3& impulse : controller.springImpulse) {
            impulse = {0, 0, 0};
        }
        const int popsBefore = hud.ammoPops;
        Frame({}, 0.1f, 0, 0, true);
        EXPECT_NEAR(-c.recoil, controller.springImpulse[2].x, 1e-3f) << c.type;
        EXPECT_EQ(c.shake, controller.springImpulse[1].Length() > 0.0f) << c.type;
        EXPECT_EQ(popsBefore + c.pops, hud.ammoPops);
        EXPECT_TRUE(soldier->fired);
        Frame({});
    }
}

TEST_F(PlayerControllerTest, UseTakesOverAMateOnlyWithNothingElseInReach) {
    // The first row has all that a take-over needs: a mate of the same side, no weapon in reach
    // and a display. Each later row takes one of these away, and control must then stay with the
    // soldier.
    const struct {
        bool sameSide;
        bool weaponNear;
        bool withHud;
        bool takesOver;
    } cases[] = {
        {true, false, true, true},
        {false, false, true, false},
        {true, true, true, false},
        {true, false, false, false},  // the level editor has no display
    };
    for (const auto& c : cases) {
        Soldier* soldier = Controlled(3);
        Soldier* mate = Make(0, c.sameSide ? 0 : 1);
        Weapon* lying = world.CreateWeapon(2, 1);
        soldier->SetWeaponInReach(c.weaponNear ? lying : nullptr);
        controller.hud = c.withHud ? &hud : nullptr;
        controller.cameras = nullptr;  // no look ray: the target stays as set
        controller.targetSoldier = mate;
        Frame({DikLeftShift});
        EXPECT_EQ(c.takesOver ? mate : soldier, controller.soldier);
        // The playerControlled mark moves with control, so just one of the two soldiers carries it
        // after the press.
        EXPECT_EQ(c.takesOver, mate->playerControlled == 1);
        EXPECT_EQ(!c.takesOver, soldier->playerControlled == 1);
        Frame({});
        // The controller is shared, so the cameras go back before the next case needs a look ray.
        controller.cameras = &cameras;
    }
}

TEST_F(PlayerControllerTest, TheDriverSteersTheThrottleAndUseOnlyLeavesTheVehicle) {
    Vehicle* car = world.CreateVehicle(0, {0, 0, 0}, 0.0f);
    car->seats = {0};
    Soldier* soldier = Controlled();
    // These four calls in this order put the soldier at the wheel; the gamepad test below asserts
    // the Driver role after the same calls. The 2 s step gives the entry time to finish.
    soldier->CollectPickups();
    soldier->EnterVehicle();
    soldier->UpdateAction(2.0f);
    soldier->UpdateAction(0.0f);
    controller.hud = &hud;
    Frame({DikW});
    EXPECT_EQ(1.0f, car->drive.throttle);
    Frame({0xD0});
    EXPECT_EQ(-1.0f, car->drive.throttle);
    EXPECT_EQ(0.0f, soldier->body.moveDirection.x) << "the legs do not move in a vehicle";

    // Without cameras the target set here stays, so a mate is there to be taken over. The one
    // press must leave the car instead, let its throttle go back to 0 and keep control with this
    // soldier.
    controller.cameras = nullptr;
    controller.targetSoldier = Make(0);
    Frame({DikLeftShift});
    EXPECT_EQ(OnFoot, soldier->vehicleRole);
    EXPECT_EQ(0.0f, car->drive.throttle);
    EXPECT_EQ(soldier, controller.soldier) << "no take-over while a vehicle is in reach";
    controller.cameras = &cameras;
}

// The gamepad programs drive with the stick that walks: pushed ahead it is full throttle, pulled back
// full reverse.
TEST_F(PlayerControllerTest, TheGamepadsStickDrivesTheVehicle) {
    Vehicle* car = world.CreateVehicle(0, {0, 0, 0}, 0.0f);
    car->seats = {0};
    Soldier* soldier = Controlled();
    soldier->CollectPickups();
    soldier->EnterVehicle();
    soldier->UpdateAction(2.0f);
    soldier->UpdateAction(0.0f);
    // Without the driver's role the throttle would say nothing about the stick, so the test stops
    // here.
    ASSERT_EQ(Driver, soldier->vehicleRole);
    // The device has to be attached before Start, which looks for it.
    ScriptedInput::Joystick().attached = true;
    Joystick::Start();
    InputMap& map = InputMap::Get();
    map.UseControlScheme(ControlScheme::Gamepad);
    // The stick's y axis grows towards the player, so -1000 is pushed ahead and gives +1: the sign
    // turns over on the way to the throttle.
    const std::pair<int, float> sticks[] = {{-1000, 1.0f}, {1000, -1.0f}, {0, 0.0f}};
    for (const auto& [pushed, throttle] : sticks) {
        ScriptedInput::Joystick().state.lY = pushed;
        Keyboard::Poll();
        // Frame does not poll the map, so it is done here, after the stick's state is written and
        // before the controller reads the actions.
        map.Poll(0.1f);
        controller.Update(0.1f);
        EXPECT_EQ(throttle, car->drive.throttle) << pushed;
    }
    // The map is shared too; left on the gamepad's scheme, it would carry over into the keyboard
    // tests that follow.
    map.UseControlScheme(ControlScheme::KeyboardMouse);
    Joystick::Release();
}

// The gamepad programs work the soldier with the controller's buttons as the keyboard programs do
// with keys and mouse buttons: each button of the gamepad set reaches its action through the frame.
TEST_F(PlayerControllerTest, EachGamepadButtonWorksItsSoldiersAction) {
    const struct {
        int button;
        const char* action;
        // Lambdas without captures turn into plain function pointers, so each row can carry its
        // own check of the controller or the soldier.
        bool (*done)(const PlayerController&, const Soldier&);
    } cases[] = {
        {11, "fire", [](const PlayerController&, const Soldier& s) { return s.fired; }},
        {1, "melee", [](const PlayerController&, const Soldier& s) { return s.actionState == ActionStateMelee; }},
        {7, "drop", [](const PlayerController&, const Soldier& s) { return s.weapons.empty(); }},
        {9, "view toggle",
         [](const PlayerController& c, const Soldier&) { return c.viewMode == PlayerController::FirstPerson; }},
        {0, "jump", [](const PlayerController&, const Soldier& s) { return s.body.velocity.z > 0.0f; }},
    };
    ScriptedInput::Joystick().attached = true;
    Joystick::Start();
    InputMap& map = InputMap::Get();
    map.UseControlScheme(ControlScheme::Gamepad);
    for (const auto& c : cases) {
        Soldier* soldier = Controlled();
        controller.hud = &hud;
        // The view toggle case leaves the shared controller in first person, so each case sets the
        // view back.
        controller.viewMode = PlayerController::ThirdPerson;
        // The map is polled once with the buttons up, so the press that follows is a new one and
        // not a button still held from the case before.
        ScriptedInput::Joystick().state = {};
        map.Poll(0.1f);
        ScriptedInput::Joystick().state.buttons[c.button] = 0x80;
        Keyboard::Poll();
        Mouse::Poll();
        map.Poll(0.1f);
        controller.Update(0.1f);
        EXPECT_TRUE(c.done(controller, *soldier)) << "button " << c.button << ": " << c.action;
    }
    ScriptedInput::Joystick().state = {};
    map.UseControlScheme(ControlScheme::KeyboardMouse);
    Joystick::Release();
}

TEST_F(PlayerControllerTest, TheDeathCameraHandsControlToTheNearestLivingMate) {
    Soldier* soldier = Controlled();
    soldier->SetPosition({10, 0, 0});
    Soldier* far = Make(0);
    far->SetPosition({30, 0, 0});
    Soldier* near = Make(0);
    near->SetPosition({0, 0, 0});
    // The enemy is 1 unit from the body, closer than the mates at 10 and 20, so picking by
    // distance alone would choose the wrong soldier.
    Soldier* enemy = Make(0, 1);
    enemy->SetPosition({10, 1, 0});
    soldier->health = 0.0f;
    Frame({});
    EXPECT_EQ(nullptr, controller.soldier);
    // The frame of the death starts the wait at its full 4 s. The next 2 s leave half of it, which
    // is when the camera is checked, and 2.5 s more take it below 0 and pass control on.
    EXPECT_EQ(4.0f, controller.respawnTime);
    EXPECT_EQ(0, soldier->playerControlled);
    Frame({}, 2.0f);
    camera.Update(100.0f, false, false);  // the camera moves to its desired position
    // The body lies at (10, 0, 0): the camera stands 40 back along x and 30 above it, and looks at
    // it.
    EXPECT_TRUE(Vec3::NearlyEqual({-30.0f, 0.0f, 30.0f}, camera.GetPosition(), 1e-4f));
    EXPECT_TRUE(Vec3::NearlyEqual({10.0f, 0.0f, 0.0f}, camera.GetTarget(), 1e-4f));
    Frame({}, 2.5f);
    EXPECT_EQ(near, controller.soldier);
    EXPECT_EQ(0.0f, controller.respawnTime);
}

// With no mate left a mission ends, and so does any game whose rules bring none of the side back;
// a game that brings the side back waits for it.
TEST_F(PlayerControllerTest, WithNoMateLeftAMissionEndsAndOtherGamesWait) {
    // An ended game sets mode 2 and leaves the timer where it ran out, 4 - 4.5 = -0.5. A waiting
    // game leaves the mode at -1 and starts the timer again at 1. A mission shown as complete
    // keeps the mode untouched as well, also in the flag game.
    const struct {
        int gameType;
        bool complete;
        bool comesBack;
        int mode;
        float respawn;
    } cases[] = {{GameMissions, false, false, 2, -0.5f}, {GameMissions, true, false, -1, 1.0f},
                 {GameSlayer, false, true, -1, 1.0f},    {GameSlayer, false, false, 2, -0.5f},
                 {GameFlag, false, false, 2, -0.5f},     {GameFlag, true, false, -1, 1.0f}};
    for (const auto& c : cases) {
        world.setup.gameType = c.gameType;
        // A fresh display puts the mode back to -1, so a mode set in one case cannot pass for the
        // next one's.
        hud = CountingHud();
        hud.missionComplete = c.complete;
        hud.sideComesBack = c.comesBack;
        controller.hud = &hud;
        Soldier* soldier = Controlled();
        soldier->health = 0.0f;
        // Soldiers of earlier cases are still in the world and would count as living mates, so all
        // of them are killed.
        for (Soldier* other : world.soldiers) {
            other->health = 0.0f;
        }
        Frame({});
        Frame({}, 4.5f);
        EXPECT_EQ(c.mode, hud.mode) << c.gameType;
        EXPECT_EQ(c.respawn, controller.respawnTime) << c.gameType;
        EXPECT_EQ(nullptr, controller.soldier);
        controller.Reset();
        // Reset takes the world away from the controller, and the next case needs it.
        controller.world = &world;
    }
}

TEST_F(PlayerControllerTest, TurningTheMouseSidewaysTurnsTheViewByTheSquaredDelta) {
    Controlled();
    Frame({}, 0.1f, 20, 0);
    const Vec3 look = camera.GetTarget().Normalized();
    // theta = -(20 x 20) x 0.08 x 0.00025; the yaw rows take (1, 0, 0) to (cos theta, -sin theta, 0).
    EXPECT_NEAR(0.008f, look.y, 1e-5f);
    EXPECT_NEAR(0.0f, look.z, 1e-6f);
    EXPECT_NEAR(3.0f, controller.springImpulse[2].y, 1e-5f) << "the sway takes dx clamped to 6, halved, to the right";
}

TEST_F(PlayerControllerTest, AKeySkipsADialogueLineThatWaitsForIt) {
    // The line's own length decides, not the time it has left.
    const struct {
        float seconds;
        float left;
        bool key;
        float after;
    } cases[] = {{120.0f, 120.0f, true, 0.0f},
                 {120.0f, 40.0f, true, 0.0f},
                 {120.0f, 120.0f, false, 120.0f},
                 {5.0f, 5.0f, true, 5.0f},
                 {99.0f, 99.0f, true, 99.0f}};
    // A line of 120 s drops to 0 at a key even with 40 s left, while lines of 5 s and 99 s run on.
    // The bound between the two sorts thus lies above 99 s.
    for (const auto& c : cases) {
        world.dialogue.Clear();
        DialogueLine line;
        line.seconds = c.seconds;
        world.dialogue.Push(line);
        world.dialogue.active = true;
        // The timer is set after the push, so that the time left can differ from the line's own
        // length.
        world.dialogue.SetTimer(c.left);
        Frame(c.key ? std::initializer_list<int>{DikR} : std::initializer_list<int>{});
        // The controller's frame does not count the line down, so the time left can be compared
        // exactly.
        EXPECT_EQ(c.after, world.dialogue.remaining) << c.seconds << " " << c.left << (c.key ? " key" : "");
        Frame({});
    }
}

TEST_F(PlayerControllerTest, TheShieldIconPopsWhenHealthChangesOutsideRegeneration) {
    Soldier* soldier = Controlled();
    controller.hud = &hud;
    // The first frame may pop the icon for a soldier the controller has just met, so the count is
    // read after it.
    Frame({});
    const int first = hud.shieldPops;
    soldier->health = 60.0f;
    Frame({});
    EXPECT_EQ(first + 1, hud.shieldPops);
    soldier->regenerating = true;
    soldier->health = 70.0f;
    Frame({});
    EXPECT_EQ(first + 1, hud.shieldPops);
    // The remembered health follows the regeneration although no icon pops, so its gain cannot
    // show up as a change once it ends.
    EXPECT_EQ(70.0f, controller.lastHealth);
}

TEST_F(PlayerControllerTest, InputOffFreezesTheSoldier) {
    Soldier* soldier = Controlled();
    controller.SetInputEnabled(false);
    // The soldier is frozen by the call itself, before a frame has run.
    EXPECT_EQ(1, soldier->frozen);
    Frame({DikW});
    EXPECT_EQ(0.0f, soldier->body.moveDirection.x);
    // The shared controller gets its input back, and the same call thaws the soldier.
    controller.SetInputEnabled(true);
    EXPECT_EQ(0, soldier->frozen);
}

}  // namespace
