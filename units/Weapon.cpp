/*
 * Runs a weapon's ammunition, firing interval and pose in its two states, dropped and held. Update
 * moves a dropped weapon's model to its body, while a held one cools down and is turned along the
 * body's axis. Fire spends loaded rounds, Reload refills them from the reserve and AddAmmo fills
 * the reserve, with limits from the type row; a kind without a row has limits of 0 and cannot
 * fire.
 */
#include "units/Weapon.h"

#include "core/FileUtil.h"
#include "core/ScopedLock.h"
#include "model/Bone.h"
#include "sound/EventSounds.h"
#include "units/UnitServices.h"
#include "units/WeaponType.h"
#include "world/Placement.h"
#include "world/World.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Resting in the world, a weapon barely bounces.
constexpr float WeaponRestitution = 0.2f;

struct MuzzleLight {
    Vec3 colour;
    float life;
};

// The light of a shot by kind; kinds 0 and 4 make none.
bool MuzzleLightOf(int kind, MuzzleLight& light) {
    switch (kind) {
    case 1: light = {{0.3f, 0.3f, 0.15f}, 0.15f}; return true;
    case 3: light = {{0.4f, 0.08f, 0.08f}, 0.2f}; return true;
    case 2:
    case 5:
    case 6: light = {{0.36f, 0.0f, 0.6f}, 0.35f}; return true;
    default: return false;
    }
}

// A negative table value becomes 0 first, since the cast alone would wrap it to a huge count.
unsigned Count(int tableValue) { return static_cast<unsigned>(std::max(tableValue, 0)); }

}  // namespace

Weapon::Weapon(World* owner, int weaponKind, bool isDropped) : kind(weaponKind) {
    body.axis = {1.0f, 0.0f, 0.0f};
    body.restitution = WeaponRestitution;
    ResetAmmo();
    if (const WeaponType* type = Type()) {
        body.mass = MassInUse(*type);
        if (model.Load(type->modelPath, true, false, true)) {
            collision.Attach(model, GetFileName(type->modelPath));
        }
    }
    // Follows the mass and the collision tree, both of which it works from.
    RigidBody::ComputeInertia(body, collision.root);
    SetDropped(isDropped);
    world = owner;
}

Weapon::~Weapon() {
    body.StopMotion();
    collision.Detach();
    model.Release();
}

const WeaponType* Weapon::Type() const { return GetWeaponType(kind); }

Matrix4 Weapon::GetMatrix() { return RootWorldMatrix(model, body.position); }

void Weapon::SetMatrix(const Matrix4& m) { SetRootTransform(model, m); }

void Weapon::Update(float dt) {
    if (dropped) {
        if (Bone* root = model.Root()) root->SetPosition(body.position, false);
    } else {
        // An idle weapon's cooldown alternates between 0 and just below it; Fire takes both as
        // ready.
        cooldown = cooldown < 0.0f ? 0.0f : cooldown - dt;
        Matrix4 aimed = Matrix4::FromDirection(body.axis);
        aimed.m[3] = body.position.x;
        aimed.m[7] = body.position.y;
        aimed.m[11] = body.position.z;
        SetMatrix(aimed);
    }
    collision.UpdateSphere();
}

bool Weapon::Fire() {
    if (cooldown > 0.0f) return false;
    const WeaponType* type = Type();
    if (!type) return false;
    // A kind that needs no ammunition only starts its cooldown here, without spending a round or
    // making a sound or light.
    if (IsAmmoFree()) {
        cooldown = type->fireInterval;
        return true;
    }
    if (loadedAmmo == 0) return false;
    --loadedAmmo;
    cooldown = type->fireInterval;
    if (kind == 1) PlayGunshotSynth(body.position, false);
    AddMuzzleLight();
    return true;
}

void Weapon::AddMuzzleLight() {
    MuzzleLight light;
    if (MuzzleLightOf(kind, light)) GetUnitServices().AddPointLight(world, body.position, light.colour, light.life);
}

bool Weapon::Reload() {
    // The min keeps the unsigned subtraction from wrapping when more than a clip is loaded. With a
    // clip of 30, 12 loaded and 10 in reserve, 18 are wanted, so all 10 move and 22 are loaded. A
    // full clip wants 0 and still returns true.
    const unsigned wanted = ClipSize(true) - std::min(loadedAmmo, ClipSize(true));
    if (reserveAmmo < wanted) {
        if (reserveAmmo == 0) return false;
        loadedAmmo += reserveAmmo;
        reserveAmmo = 0;
    } else {
        reserveAmmo -= wanted;
        loadedAmmo += wanted;
    }
    return true;
}

unsigned Weapon::AddAmmo(unsigned rounds) {
    const unsigned room = MaxReserve() - std::min(reserveAmmo, MaxReserve());
    const unsigned taken = std::min(rounds, room);
    reserveAmmo += taken;
    // With a limit of 90 and 80 held, an offer of 30 returns 10.
    return taken;
}

void Weapon::ResetAmmo() {
    const WeaponType* type = Type();
    const unsigned start = type ? Count(type->startAmmo) : 0;
    // A table that starts below a full clip, or above the most the reserve holds, still gives counts
    // that add up to at most the starting ammunition.
    loadedAmmo = std::min(start, ClipSize(true));
    // The subtraction cannot wrap, as loadedAmmo is at most start. Starting at 100 with a clip of
    // 30 and a limit of 60 gives 30 loaded and 60 in reserve.
    reserveAmmo = std::min(start - loadedAmmo, MaxReserve());
    cooldown = 0.0f;
}

unsigned Weapon::ClipSize(bool raw) const {
    const WeaponType* type = Type();
    return Shown(type ? Count(type->clipSize) : 0, raw);
}

unsigned Weapon::MaxReserve() const {
    const WeaponType* type = Type();
    return type ? Count(type->maxReserve) : 0;
}

unsigned Weapon::Shown(unsigned units, bool raw) const {
    // Rounds up, so a last partial unit of flame fuel still shows as 1 and only an empty count
    // shows as 0.
    return raw || kind != FlameKind ? units : (units + FlameUnitsShown - 1) / FlameUnitsShown;
}

void Weapon::SetDropped(bool flag) {
    dropped = flag ? 1 : 0;
    body.resting = 0;
    SetHidden(!flag);
}

void Weapon::SetHidden(bool hidden) {
    Bone* root = model.Root();
    if (!root) return;
    // Player input hides and shows weapons outside the world update; the visibility thread reads
    // the flags under the world lock.
    std::optional<ScopedLock> guard;
    // Without a world there is nothing to lock. The guard lasts to the end of the function,
    // covering both the gathering of the bones and the writing of their flags.
    if (world) guard.emplace(world->lock);
    std::vector<Bone*> bones{root};
    root->CollectDescendants(bones);
    for (Bone* bone : bones) bone->hidden = hidden ? 1 : 0;
}
