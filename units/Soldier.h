#pragma once

#include "model/Animator.h"
#include "model/Model.h"
#include "physics/collision/ModelCollision.h"
#include "units/ActionState.h"
#include "units/SoldierBody.h"
#include "units/ai/BotState.h"
#include "world/WorldObject.h"

#include <string>
#include <vector>

class GrenadePickup;
class Projectile;
class Vehicle;
class Weapon;
class Squad;
class World;
struct ScrapPiece;

// One grenade or ammunition pickup of the last pickup pass: the amount and the item id (weapon kind
// 0 to 6, grenade type + 7).
struct AmmoMessage {
    int amount;
    int itemId;
};

// How a soldier sits in a vehicle.
enum VehicleRole { OnFoot = 0, Driver = 1, Passenger = 2, NotSetUp = 3 };

// One fighting unit of either the player or the bots: a skinned model with an animator and a
// collision tree, a physics body, health with five limb values, carried weapons, grenades and
// scrap, and one action at a time. The world creates, revives and removes soldiers and steps them
// with Think and Animate; the player controller, the bots and the mission script command them only
// through the commands below.
class Soldier : public WorldObject {
public:
    static constexpr int BoneSlots = 11;
    static constexpr int LimbCount = 5;
    static constexpr float TurnRate = 3.0f;         // rad/s of aim and facing
    static constexpr float RegenRate = 50.0f;       // health per second
    static constexpr float RegenDelay = 5.0f;       // seconds after a hit
    static constexpr float BotAimError = 0.0005f;   // a fresh bot's aim error
    static constexpr float NotALimbHealth = 99.0f;  // LimbHealth of other bones

    Soldier(World* world, int type);

    // WorldObject: the body position; the root bone's matrix. Soldiers take no velocity from
    // outside.
    Vec3 GetPosition() override { return body.position; }
    void SetPosition(Vec3 position) override { body.position = position; }
    void SetHeading(float angle) override;
    Matrix4 GetMatrix() override;
    void SetMatrix(const Matrix4& m) override;
    Vec3 GetVelocity() override { return body.moveDirection; }
    void SetVelocity(Vec3 /*velocity*/) override {}

    // Life cycle. The two trailing arguments of Setup are passed by the callers and not used.
    void Setup(int type, int team, int, int);
    void TakeDamage(Vec3 hitPoint, float damage, const Projectile* projectile, const std::string& boneName);
    // Scatters every carried weapon, grenade and stored scrap piece into the world.
    void Die();
    float LimbHealth(const std::string& boneName) const;
    Weapon* CurrentWeapon() const;
    Vec3 AimPoint() const { return body.position + aim * aimDistance; }

    // Targets.
    void SetAimTarget(Vec3 direction, float distance, bool immediate);
    void SetFacingTarget(Vec3 direction, bool immediate);
    void SetMoveTarget(Vec3 target) { moveTarget = target; }
    void SetAiEnabled(bool flag) { aiEnabled = flag; }
    // Sets both when seconds is at least 0.
    void StartAction(int state, float seconds);
    void SetCarriedPiece(ScrapPiece* piece) { carriedPiece = piece; }
    void SetBuildTimer(float seconds) { buildTimer = seconds; }
    void SetWeaponInReach(Weapon* weapon) { weaponInReach = weapon; }

    // Commands; each starts only from the idle state and returns at once.
    void SetMoveVelocity(Vec3 v);
    void Jump();
    bool FireWeapon();
    bool Reload();
    void SwitchWeapon(bool next);
    bool ThrowGrenade();
    bool ThrowCarriedPiece();
    void Melee();
    bool ThrowWithWeapon();
    void EnterVehicle();
    void LeaveVehicle();
    // Gives a taken seat back at once (death, revival, removal) and stands on foot.
    void VacateSeat();
    void SetVehicleThrottle(float value);
    void SetUpperBodyAnimated(bool flag);

    // Per frame, for a live soldier.
    void Think(float dt);
    void Animate(float dt);
    // Stands the model and its collision sphere where the body is, facing its way.
    void PoseBody();
    // Where PoseBody would stand the collision sphere's centre now; false for a collision without
    // a sphere of its model, which no pose moves.
    bool PosedCentre(Vec3& centre) const {
        if (!collision.IsAttached() || !collision.sphereEntry) {
            return false;
        }
        centre = PosedSphereCentre(*collision.sphereEntry);
        return true;
    }
    void TurnTowardTargets(float dt);
    void UpdateHealth(float dt);
    // A bolt of the type's colour over the bone's collision box while its hit flash lasts.
    void SparkHitBone(int bone);
    void UpdateAction(float dt);
    void UpdateLegs(Vec3 v);
    void UpdateWeapons(float dt);
    void ReleaseGrenade();
    void ReleaseCarriedPiece();

    // Pickups, scrap and rebuilding.
    void CollectPickups();
    // 1: the limb is missing and can be fitted now; 2: the slot for the bone is empty; 0: filled.
    int LimbStatus(const std::string& boneName);
    void ReattachLimbs();
    bool HasAllScrap() const;
    // Only with a full set (HasAllScrap).
    void BuildFromScrap();
    void TryBuildFromScrap(float dt);
    bool CanTakeGrenade() const;
    bool CanTakeAmmo(const Weapon* dropped) const;
    Weapon* DropWeapon(Vec3 velocity);
    void PickUpWeapon();

    // The world is about to destroy the object: the soldier keeps no hold on it (a seat or a seat
    // in reach, a carried weapon or grenade, a stored or carried scrap piece, a stuck shell or a shot its
    // bot watches).
    void ForgetVehicle(const Vehicle* gone);
    void ForgetWeapon(const Weapon* gone);
    void ForgetGrenade(const GrenadePickup* gone);
    void ForgetPiece(const ScrapPiece* gone);
    void ForgetProjectile(const Projectile* gone);

    // The bot's think, run on its squad's tick (units/ai/SoldierBot*.cpp).
    bool CanSeePoint(Vec3 point) const;
    bool CanSeeSoldier(Soldier* other);
    void OnHit(const Projectile* projectile);
    void OnKilled(const Projectile* projectile);
    void LookAround();
    Vec3 LookDirection(Vec3& out) const;
    // Takes the farthest node of the squad's path it can walk to straight as its waypoint, or plans
    // its own way to the leader.
    void FollowPath();
    // A member about to walk into a wall heads for its leader, its waypoint or the squad's path
    // instead; true when the direction changed.
    bool ProbeAhead(Vec3& direction);
    void AvoidProjectiles(Vec3& direction);
    void ChooseTarget();
    void BotAim(float dt);
    // One step of the bot's walk, standing for the seconds given.
    void BotMove(float stepSeconds);

    float hitFlash[BoneSlots] = {};  // seconds of hit flash per skeleton bone
    float botAimError = 0.0f;
    BotState bot;
    Squad* squad = nullptr;  // the bots' squad; null while in none
    float spacing = 0.0f;    // squared distance at which it follows its squad's leader
    bool alerted = false;    // a danger nearby was noticed
    Vec3 dangerDirection = {0.0f, 0.0f, 0.0f};
    World* world;
    SoldierBody body;
    Model model;
    ModelCollision collision;  // its bounding sphere is used for visibility, scatter and pickups
    Animator animator;
    int type;
    int team = 0;
    int currentWeapon = 0;
    float health = 0.0f;
    float limbHealth[LimbCount] = {};  // head, right upper and lower arm, left upper and lower arm
    float firePoseTimer = 0.0f;
    int vehicleRole = NotSetUp;
    int playerControlled = 0;
    int actionState = ActionStateIdle;
    Vec3 aim = {1.0f, 0.0f, 0.0f};
    Vec3 aimTarget;
    float aimDistance = 1.0f;
    Vec3 facingTarget = {1.0f, 0.0f, 0.0f};
    Vec3 moveTarget = {1.0f, 0.0f, 0.0f};
    ScrapPiece* carriedPiece = nullptr;
    std::string legClip;
    std::vector<Weapon*> weapons;          // owned by the world's weapon list
    std::vector<GrenadePickup*> grenades;  // owned by the world's pickup list
    std::vector<ScrapPiece*> scrapSlots;   // one per bone index, null when empty
    Weapon* weaponInReach = nullptr;
    Vehicle* vehicle = nullptr;
    int seat = 0;
    std::vector<AmmoMessage> ammoMessages;
    std::vector<int> pieceMessages;
    bool regenerating = false;
    bool aiEnabled = false;
    bool meleeActive = false;
    bool fired = false;
    float regenDelay = 0.0f;
    float actionTimer = 0.0f;
    float buildTimer = 0.0f;
    // The physics step skips a frozen soldier (the player's while input is off, everyone while the
    // world's AI is off).
    unsigned char frozen = 0;
    // A flame burns a soldier once a frame; the soldier's own update clears the mark.
    unsigned char burnedThisFrame = 0;
    // The shell stuck in the soldier, or null.
    Projectile* stuckShell = nullptr;

private:
    // The centre PosedCentre last worked out, with what it was worked out from: a frame's contacts
    // ask for the pose of each soldier near another again and again while he stands as he was posed,
    // and the pose's turn is dear.
    struct PoseMemo {
        Vec3 position = {0.0f, 0.0f, 0.0f};
        Vec3 facing = {0.0f, 0.0f, 0.0f};
        const SphereCacheEntry* entry = nullptr;
        Vec3 local = {0.0f, 0.0f, 0.0f};
        Vec3 centre = {0.0f, 0.0f, 0.0f};
    };
    mutable PoseMemo poseMemo;
    // PosedCentre's answer for a sphere of the model.
    Vec3 PosedSphereCentre(const SphereCacheEntry& entry) const;

    // Hides the current weapon, steps the index by delta (wrapping) and shows the new one.
    void StepCurrentWeapon(int delta);
    Vec3 ScatterOffset(float radius) const;
    void CreateStartItems();
    void LoadTypeModel();
    // Fits or stores a touched piece as its limb status says; true when it was taken. Pieces to
    // unlist after the pass are added to fitted or stored.
    bool FitPiece(ScrapPiece* piece, std::vector<ScrapPiece*>& fitted, std::vector<ScrapPiece*>& stored);
    // Hangs the piece's bone and collision under the parent of its limb; false when the model lacks
    // the parent.
    bool AttachPiece(ScrapPiece& piece);
    void FindSeatInReach();
};
