/*
 * Keeps a soldier's state from setup to death. Setup resets it for a type and team, issues the
 * starting items, loads the model and poses the body, which needs the world given at construction.
 * TakeDamage drains health and, when it runs out, calls Die, which passes weapons, grenades and
 * scrap to the world. Aim and facing are each kept as a current value and a target, and the
 * setters either leave the current one alone or bring it to the target at once.
 */
#include "units/Soldier.h"

#include "core/ClampToInt.h"
#include "core/ConsoleSwitches.h"
#include "core/FileUtil.h"
#include "core/Random.h"
#include "model/Bone.h"
#include "model/BoneNames.h"
#include "sound/EventSounds.h"
#include "units/PlayerController.h"
#include "units/SoldierType.h"
#include "units/Weapon.h"
#include "world/GrenadePickup.h"
#include "world/GrenadeType.h"
#include "world/World.h"

#include <cmath>

namespace {

// Weapon kind each soldier type starts with; the sword soldier (type 3) carries none.
constexpr int StartWeaponKind[] = {1, 2, 3, -1, 5};

// The team-1 look of a soldier type: its "good" texture file and the "evil" one replacing it.
struct TeamTexture {
    // A bare name, used to find the texture inside the loaded model; the other is loaded from disk
    // and so carries its path.
    const char* good;
    const char* evil;
};
constexpr TeamTexture TeamTextures[] = {
    {"gun_good.png", "data\\models\\characters\\gun_evil.png"},
    {"rocket_good.png", "data\\models\\characters\\rocket_evil.png"},
    {"flame_good.png", "data\\models\\characters\\flame_evil.png"},
    {"sword_good.png", "data\\models\\characters\\sword_evil.png"},
    {"grenade_good.png", "data\\models\\characters\\grenade_evil.png"},
};

constexpr int TypeTableSize = static_cast<int>(sizeof(StartWeaponKind) / sizeof(StartWeaponKind[0]));
// Both tables are indexed by soldier type behind the same TypeTableSize check, so they must stay
// equally long.
static_assert(sizeof(TeamTextures) / sizeof(TeamTextures[0]) == TypeTableSize, "one entry per soldier type");

constexpr float DropLift = 1.0f;
constexpr float ScrapReturnTimer = 3.0f;

}  // namespace

// The position in the list is the index into limbHealth. The match is exact, and a bone that is
// not listed, or "All", gives -1.
int LimbIndexFromName(const std::string& name) {
    static const char* const names[Soldier::LimbCount] = {"Head", "RUpperArm", "RLowerArm", "LUpperArm", "LLowerArm"};
    for (int i = 0; i < Soldier::LimbCount; ++i) {
        if (name == names[i]) {
            return i;
        }
    }
    return -1;
}

Soldier::Soldier(World* owner, int soldierType) : world(owner), type(soldierType) {
    aimTarget = Vec3{-1.0f, 1.0f, 1.0f}.Normalized();
}

Matrix4 Soldier::GetMatrix() {
    if (Bone* root = model.Root()) {
        return root->WorldMatrix();
    }
    // A soldier whose model did not load still stands somewhere and faces some way.
    const Vec3 up = {0.0f, 0.0f, 1.0f};
    // With facing (1, 0, 0) the second column is (0, 1, 0) and the result has no rotation. Facing
    // must be level and of unit length for the columns to form a rotation.
    return Matrix4::FromRotationAndTranslation(Matrix3::FromColumns(body.facing, Vec3::Cross(up, body.facing), up),
                                               body.position);
}

void Soldier::SetMatrix(const Matrix4& m) {
    if (Bone* root = model.Root()) {
        root->SetTransform(m, false);
    }
}

// The angle runs clockwise seen from above: a quarter turn faces (0, -1, 0), which is why the
// matrix takes -angle. The targets are set along with the current values, so no turn is left
// pending.
void Soldier::SetHeading(float angle) {
    body.facing = {std::cos(angle), -std::sin(angle), 0.0f};
    facingTarget = body.facing;
    aim = body.facing;
    aimTarget = body.facing;
    aimDistance = 1000.0f;
    SetMatrix(Matrix4::FromRotationAndTranslation(Matrix3::FromRotationZ(-angle), body.position));
}

// The direction is stored as given, without being normalised as SetFacingTarget does.
void Soldier::SetAimTarget(Vec3 direction, float distance, bool immediate) {
    aimTarget = direction;
    aimDistance = distance;
    if (immediate) {
        aim = direction;
    }
}

// Height is dropped so the body stays upright: (3, 4, 12) becomes (0.6, 0.8, 0).
void Soldier::SetFacingTarget(Vec3 direction, bool immediate) {
    facingTarget = Vec3{direction.x, direction.y, 0.0f}.Normalized();
    if (immediate) {
        body.facing = facingTarget;
    }
}

// A negative time leaves the running action and its timer untouched; zero still changes the state.
void Soldier::StartAction(int state, float seconds) {
    if (seconds >= 0.0f) {
        actionState = state;
        actionTimer = seconds;
    }
}

// Null for a soldier without weapons, since currentWeapon is 0 after Setup even when the list is
// empty.
Weapon* Soldier::CurrentWeapon() const {
    return currentWeapon >= 0 && static_cast<std::size_t>(currentWeapon) < weapons.size()
               ? weapons[static_cast<std::size_t>(currentWeapon)]
               : nullptr;
}

float Soldier::LimbHealth(const std::string& boneName) const {
    const int limb = LimbIndexFromName(boneName);
    return limb < 0 ? NotALimbHealth : limbHealth[limb];
}

// Type, team and currentWeapon are set first because CreateStartItems and LoadTypeModel read them.
// A type without a row gets zero health and limb health.
void Soldier::Setup(int soldierType, int teamIndex, int, int) {
    type = soldierType;
    team = teamIndex;
    const SoldierType* row = GetSoldierType(type);
    health = row ? row->maxHealth : 0.0f;
    currentWeapon = 0;
    // A revived soldier starts on foot: a seat it died in is free again.
    VacateSeat();
    for (int i = 0; i < LimbCount; ++i) {
        limbHealth[i] = row ? row->limbHealth[i] : 0.0f;
    }
    std::fill(std::begin(hitFlash), std::end(hitFlash), 0.0f);
    carriedPiece = nullptr;
    regenDelay = 0.0f;
    regenerating = false;
    actionTimer = 0.0f;
    actionState = ActionStateIdle;
    buildTimer = 0.0f;
    playerControlled = 0;
    meleeActive = false;
    fired = false;
    aiEnabled = true;

    body.velocity = {0.0f, 0.0f, 0.0f};
    body.moveRate = 0.0f;
    body.moveSpeed = 0.0f;
    body.forces.clear();
    body.timedForces.clear();
    frozen = 0;
    body.LeaveGround();

    CreateStartItems();
    LoadTypeModel();
    // A new or revived body is placed before its first frame: a collision sphere left at the origin,
    // or where the soldier fell, would shove the soldiers around it on the next physics step.
    PoseBody();
    world->MarkDirty(PoolSoldiers);
    // One empty slot a bone. For a revived soldier, Die has already handed the old pieces to the
    // world.
    scrapSlots.assign(BoneSlots, nullptr);
    botAimError = BotAimError;
    bot = BotState();
    alerted = false;
}

void Soldier::CreateStartItems() {
    weapons.clear();
    // The range check comes before the table lookup; a type outside the table, like the sword
    // soldier's -1, starts without a weapon.
    if (type >= 0 && type < TypeTableSize && StartWeaponKind[type] >= 0) {
        weapons.push_back(world->CreateWeapon(StartWeaponKind[type], 0));
    }
    if (Weapon* held = CurrentWeapon()) {
        held->SetHidden(false);
    }
    grenades.clear();
    const GrenadeType* grenade = GetGrenadeType(0);
    const int count = grenade ? grenade->startCount : 0;
    for (int i = 0; i < count; ++i) {
        grenades.push_back(world->CreateGrenadePickup());
    }
}

// The model is loaded first because the collision shape and the animator are both set up from it.
// A type without a row returns early and leaves all three as they were.
void Soldier::LoadTypeModel() {
    const SoldierType* row = GetSoldierType(type);
    if (!row) {
        return;
    }
    model.Load(row->modelPath, true, false, true);
    collision.Attach(model, GetFileName(row->modelPath));
    animator.Bind(model);
    animator.IncludeAllBones();
    animator.Update(0.0f);
    if (team == 1 && type >= 0 && type < TypeTableSize && TeamTextures[type].good) {
        Texture evil;
        // If the replacement fails to load, the model keeps its "good" texture.
        if (evil.Load(TeamTextures[type].evil, TextureKind::AsStored, true, true)) {
            model.SwapTexture(TeamTextures[type].good, evil);
        }
    }
}

// Health and limb health fall separately: 25 damage to "Head" with 30 health and 20 on the limb
// leaves 5 and 0. A limb at zero does not kill by itself.
void Soldier::TakeDamage(Vec3 /*hitPoint*/, float damage, const Projectile* projectile, const std::string& boneName) {
    if (GetPlayerSoldier() == this) {
        if (ConsoleSwitches::IsOn(DebugPaneState::Unkillable)) {
            return;
        }
        PlayerController::Instance().AddHurtFlash(ClampToInt(damage, "a weapon's damage"));
    }
    if (health > 0.0f && damage > 0.0f) {
        if (squad && !playerControlled) {
            // Called before the damage is taken off, so it still sees the health from before the
            // hit.
            OnHit(projectile);
        }
        health -= damage;
        const int limb = LimbIndexFromName(boneName);
        if (limb >= 0) {
            limbHealth[limb] = std::max(0.0f, limbHealth[limb] - damage);
        }
        if (health <= 0.0f) {
            // Set to exactly zero before Die and OnKilled run, so neither finds a negative value.
            // Die comes first, so OnKilled meets a soldier already stripped of weapons, grenades
            // and scrap.
            health = 0.0f;
            Die();
            OnKilled(projectile);
        }
        // "All" stands for the whole body, so there is no single bone to flash.
        if (boneName != "All") {
            hitFlash[BoneIndexFromName(boneName)] = 1.0f;
        }
        // A further hit sets the full delay again, so repeated hits keep pushing it back.
        regenDelay = RegenDelay;
        regenerating = false;
    }
    if (health <= 0.0f) {
        if (team == 0) {
            PlayAllyDeathSound(body.position);
        } else {
            PlayEnemyDeathSound(body.position);
        }
    }
}

Vec3 Soldier::ScatterOffset(float radius) const {
    // A zero radius would make fmod return NaN; the items then start at the lift point.
    if (!(radius > 0.0f)) {
        return {0.0f, 0.0f, 0.0f};
    }
    // fmod keeps the sign and brings the size below the radius: with radius 0.3, a difference of
    // 0.8 gives 0.2 and -0.8 gives -0.2.
    const auto axis = [radius] { return std::fmod(RandomFloat() - RandomFloat(), radius); };
    const float x = axis();
    const float y = axis();
    return {x, y, axis()};
}

// Items are thrown outwards from the collision centre, the faster the further out they start, plus
// the horizontal move direction and 1 upwards. An item 2 above the centre of a sphere of radius 2
// gets an upward speed of 1 + 1 = 2.
void Soldier::Die() {
    VacateSeat();
    const Vec3 centre = collision.centre;
    const float radius = collision.radius;
    const Vec3 v = body.moveDirection;
    const auto scatter = [&](WorldObject& item, bool atOwnMatrix) {
        if (!atOwnMatrix) {
            item.SetPosition(body.position + Vec3{0.0f, 0.0f, DropLift} + ScatterOffset(radius));
        }
        const Vec3 away = radius > 0.0f ? (item.GetPosition() - centre) * (1.0f / radius) : Vec3{0.0f, 0.0f, 0.0f};
        item.SetVelocity(away + Vec3{v.x, v.y, 1.0f});
    };
    Weapon* held = CurrentWeapon();
    for (Weapon* weapon : weapons) {
        weapon->SetDropped(true);
        if (weapon == held) {
            // The held weapon falls from where its matrix puts it, while the others start
            // scattered above the body.
            weapon->SetPosition(weapon->GetMatrix().Translation());
        }
        scatter(*weapon, weapon == held);
        world->AddDroppedWeapon(weapon);
    }
    // The world has the pointers now. Emptying the list makes CurrentWeapon return null and keeps
    // a second call from dropping them again.
    weapons.clear();
    for (GrenadePickup* pickup : grenades) {
        pickup->SetShown(true);
        scatter(*pickup, false);
        world->AddDroppedGrenade(pickup);
    }
    grenades.clear();
    // Taken by reference, so that setting piece to null below empties the slot itself.
    for (ScrapPiece*& piece : scrapSlots) {
        if (!piece) {
            continue;
        }
        piece->body.position = body.position + Vec3{0.0f, 0.0f, DropLift} + ScatterOffset(radius);
        const Vec3 away = radius > 0.0f ? (piece->body.position - centre) * (1.0f / radius) : Vec3{0.0f, 0.0f, 0.0f};
        piece->body.velocity = away + Vec3{v.x, v.y, 1.0f};
        // It settled where it was taken: woken, it falls from here and its shape follows it.
        piece->body.resting = 0;
        world->AddScrap(piece, piece->kind, ScrapReturnTimer);
        piece = nullptr;
    }
}
