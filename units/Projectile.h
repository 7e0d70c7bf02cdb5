#pragma once

#include "model/Model.h"
#include "units/UnitServices.h"
#include "world/WorldObject.h"

class Soldier;

// Projectile kinds with behaviour of their own; the others fly by the motion rules only.
enum ProjectileKind {
    BulletKind = 1,
    RocketKind = 2,
    FlameKind = 3,
    ShellKind = 5,
    GrenadeKind = 7,
};

// Everything that flies: a bullet, rocket, flame, shell, grenade or any other kind of the projectile
// table. The manager keeps it by value; its velocity is its unit direction times its speed. A
// projectile whose model did not load flies without one.
class Projectile : public WorldObject {
public:
    static constexpr float Gravity = 9.8f;
    // Drag decelerates by DragFactor * drag * speed^2 / mass.
    static constexpr float DragFactor = 0.09f;

    Vec3 GetPosition() override { return position; }
    void SetPosition(Vec3 p) override { position = p; }
    Matrix4 GetMatrix() override;
    void SetMatrix(const Matrix4& m) override;
    // The unit direction of flight, not scaled by the speed.
    Vec3 GetVelocity() override { return direction; }
    void SetVelocity(Vec3 /*velocity*/) override {}

    // How far a flight at the speed goes in the seconds with the thrust along it and the drag's
    // resistance (DragFactor * drag / mass) against it, without gravity.
    static float FlightDistance(float speed, float thrust, float resistance, float seconds);

    // The model the scene draws: none for bullets and flames.
    Model* VisibleModel();
    // One step of flight: thrust along the direction, drag against it, gravity down.
    void Move(float dt);
    // Turns the model about the horizontal axis across the flight, two turns a second.
    void Spin(float dt);
    bool IsExplosive() const { return kind == RocketKind || kind == ShellKind || kind == GrenadeKind; }

    Vec3 position = {0.0f, 0.0f, 0.0f};
    Vec3 previousPosition = {0.0f, 0.0f, 0.0f};  // start of the segment the physics sweeps
    Vec3 direction = {1.0f, 0.0f, 0.0f};
    float speed = 0.0f;
    float thrust = 0.0f;
    float mass = 0.0f;
    float drag = 0.0f;
    float gravityScale = 0.0f;
    float restitution = 0.0f;  // of a bouncing grenade
    bool swept = true;         // the physics swept the last move; the next one starts here
    bool atRest = false;       // a grenade lying still
    int kind = 0;
    float damage = 0.0f;
    bool alive = true;
    Soldier* owner = nullptr;  // never hit by its own projectile; null when gone
    EffectHandle effect = 0;   // a rocket's or shell's trail, or a bullet's tracer particle
    Model model;
    float timer = 0.0f;  // a flame's life, or a fuse
    bool fuseActive = false;
    float flightTime = 0.0f;  // seconds since it was fired
};
