#pragma once

#include "model/Model.h"
#include "physics/collision/ModelCollision.h"
#include "world/RigidBody.h"
#include "world/WorldObject.h"

class World;
struct WeaponType;

// One gun, launcher, flame thrower, sword or flag of a weapon kind (its WeaponType row). It lies in
// the world (dropped: the physics moves its body, the model follows) or is held by a soldier, who
// places and aims it every frame and fires it. Kind 3 counts its ammunition in single units and
// shows it in sixes. A weapon whose kind has no row, or whose model did not load, has no model and
// no collision, fires nothing and carries no ammunition.
class Weapon : public WorldObject {
public:
    static constexpr int FlagKind = 6;
    static constexpr int FlameKind = 3;
    static constexpr unsigned FlameUnitsShown = 6;

    Weapon(World* world, int kind, bool dropped);
    ~Weapon() override;
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    Vec3 GetPosition() override { return body.position; }
    void SetPosition(Vec3 position) override { body.position = position; }
    // The model root's world matrix.
    Matrix4 GetMatrix() override;
    // The model root's local transform; nothing without a model.
    void SetMatrix(const Matrix4& m) override;
    Vec3 GetVelocity() override { return body.velocity; }
    void SetVelocity(Vec3 velocity) override { body.velocity = velocity; }

    // Dropped: the model follows the body. Held: the cooldown runs and the model points along the aim.
    void Update(float dt);
    // One shot when the cooldown allows and the clip holds a round: true when the holder should
    // launch the projectile. Kinds 0 and 4 need no ammunition and make no sound or light.
    bool Fire();
    // Refills the clip from the reserve; false only when the clip wants rounds the reserve lacks
    // entirely. A full clip still answers true.
    bool Reload();
    // Adds reserve rounds up to the kind's maximum; returns the rounds taken.
    unsigned AddAmmo(unsigned rounds);
    // A full clip, the rest of the kind's starting ammunition in reserve (at most its maximum).
    void ResetAmmo();
    unsigned LoadedAmmo(bool raw) const { return Shown(loadedAmmo, raw); }
    unsigned ReserveAmmo(bool raw) const { return Shown(reserveAmmo, raw); }
    unsigned ClipSize(bool raw) const;
    unsigned MaxReserve() const;
    // The clip is empty and the reserve is not.
    bool NeedsReload() const { return loadedAmmo == 0 && reserveAmmo > 0; }
    bool IsAmmoFree() const { return kind == 0 || kind == 4; }
    // Dropped weapons show; held ones hide until their holder shows the current one.
    void SetDropped(bool flag);
    void SetHidden(bool hidden);
    // The unit direction the held weapon points its barrel (+X of its model) along.
    void SetAim(Vec3 direction) { body.axis = direction; }
    Vec3 GetAim() const { return body.axis; }

    Model model;
    ModelCollision collision;
    World* world = nullptr;
    int kind;
    unsigned reserveAmmo = 0;
    unsigned loadedAmmo = 0;
    int dropped = 0;
    RigidBody body;
    float cooldown = 0.0f;  // seconds until the next shot
    int team = 0;           // the owner team of a flag

private:
    unsigned Shown(unsigned units, bool raw) const;
    const WeaponType* Type() const;
    void AddMuzzleLight();
};
