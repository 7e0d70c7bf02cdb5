#pragma once

#include "scene/EffectParams.h"
#include "scene/Particle.h"

#include <vector>

// The base of every effect. Its own position, velocity and life are the emitter's; it emits only
// while life > 0 and lives on while it still shows particles. Effects are built in place in the
// manager's lists and never moved: the pools key the lent particles by the effect's address.
class Effect : public Particle {
public:
    Effect() = default;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;
    ~Effect() override = default;

    bool IsAlive() const override { return life > 0.0f || !live.empty(); }
    // False when the effect cannot start (its particles could not be borrowed); it then holds none.
    virtual bool Init(const EffectParams& /*params*/) { return false; }
    // Gives back the borrowed particles and the textures.
    virtual void Release() {}
    virtual void Update(float /*dt*/) {}
    virtual void Draw() {}
    // Drawn under the darkening blend after every effect's Draw.
    virtual void DrawSecondPass() {}

    int kind = 0;
    int pool = 0;  // the pool of the main particles
    int particleCount = 0;
    int ringIndex = 0;            // the next borrowed particle to emit
    float particleLifetime = 0;   // the life of each emitted particle and the divisor of its fade
    std::vector<Particle*> all;   // every borrowed particle, in pool order
    std::vector<Particle*> live;  // the particles shown, in emission order

protected:
    // The next particle of the ring, appended to live; the ring wraps over all.
    Particle& EmitNext();
};
