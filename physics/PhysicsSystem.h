#pragma once

#include "core/Ray.h"
#include "core/Segment.h"
#include "core/Sphere.h"
#include "physics/LandNear.h"
#include "physics/PickupPass.h"
#include "physics/RayPass.h"
#include "physics/SoldierGrid.h"
#include "physics/collision/HitRecord.h"

#include <cstdint>
#include <vector>

class World;
struct RigidBody;
class Vehicle;
class Soldier;

// Which world lists a query tests, and the kind its hits get.
enum QueryMask : unsigned {
    QueryTerrain = 0x1,
    QueryVehicles = 0x2,
    QuerySoldiers = 0x4,
    QueryGeneric = 0x8,
    QueryModelObjects = 0x10,
    QueryGrenades = 0x20,
    QueryWeapons = 0x40,
    QueryTrees = 0x80,
    QueryScrap = 0x100,
    QueryAll = 0x1ff
};

enum HitKind {
    HitSoldier = 1,
    HitVehicle = 2,
    HitGeneric = 3,
    HitTerrain = 4,
    HitGrenade = 5,
    HitWeapon = 6,
    HitNode = 7,
    HitModelObject = 8,
    HitTree = 9,
    HitScrap = 10
};

// The physics member of the World: the staged step under a wall-clock budget, and the world's ray
// and segment queries.
class PhysicsSystem {
public:
    static constexpr unsigned StageCount = 7;
    // Vehicles step at most this long at a time, and at most this much of a frame.
    static constexpr float VehicleSubStep = 0.003f;
    static constexpr float VehicleMaxStep = 0.1f;

    // Runs stages round robin from nextStage until one finds the budget (ms) spent; set stores the
    // budget first. A budget below 0.00001 runs nothing.
    void Step(bool set, double budget);
    // False for an index above 6, else the stage's flag (false when the budget is spent).
    bool RunStage(unsigned index);
    bool BudgetLeft() const;

    bool StepProjectiles();
    bool StepModelObjects();
    bool StepSoldiers();
    bool StepVehicles();
    bool StepGenericObjects();
    bool StepItems();

    // A loose body: integration, then the ground under it.
    void StepLooseBody(float h, RigidBody& body);

    // The nearest hit among the lists of the mask; false leaves hit as the caller set it.
    bool CastRay(const Ray& ray, unsigned mask, RayHit& hit, const void* skip, int level, int flag);
    bool CastSegment(const Segment& segment, unsigned mask, RayHit& hit, const void* skip, int level, int flag);
    // Whether CastRay at level 0 would hit the target first; inside a sight pass it stops at the
    // first hit that proves otherwise.
    bool FirstHitIs(const Ray& ray, unsigned mask, const void* target, const void* skip, int flag);

    // Damages, knocks and chains everything the sphere reaches, depth first through the grenades it
    // sets off; the attacker (or null) is credited with the kills.
    void Explode(const Sphere& sphere, float damage, Soldier* attacker);
    // The attacker's left forearm strikes every other live soldier it touches; false when it struck
    // none or the attacker has no such forearm.
    bool MeleeHit(Soldier& attacker, RayHit& hit);

    float dt = 0.0f;
    World* world = nullptr;
    double budgetMs = 0.0;
    uint32_t nextStage = 0;
    unsigned char enforceBudget = 1;
    uint32_t startTime = 0;
    // The multimedia timer in milliseconds; tests put a fake clock here, or in `programClock` for
    // every world of the program.
    uint32_t (*clock)() = nullptr;
    static inline uint32_t (*programClock)() = nullptr;
    // The soldiers filed for their contacts during the soldier stage.
    SoldierGrid soldierGrid;
    // The loose items filed for the soldiers' pickup queries while they think.
    PickupPass pickupPass;
    // The objects taken for the rays of a side's sight pass.
    RayPass rayPass;
    // The land triangles of the step's ground contacts.
    LandNear landNear;

private:
    uint32_t Now() const;
};

// The lengths of the vehicle sub-steps of one frame time: the frame capped at VehicleMaxStep, in
// steps of VehicleSubStep, the last one what remains (possibly 0).
std::vector<float> VehicleSubSteps(float frameTime);
