#pragma once

#include "core/Vec3.h"
#include "units/Projectile.h"
#include "units/UnitServices.h"

#include <list>
#include <memory>
#include <vector>

class OggSound3D;

class Soldier;
class World;

// One positional sound a weapon kind, loaded with the projectiles; gunshots themselves are
// synthesised.
extern std::vector<std::unique_ptr<OggSound3D>> GunSounds;

// The world's projectiles, launched by soldiers, moved and ended once a frame, swept by the physics.
// A list, so that a projectile stays where it is while others come and go: the bots and the
// physics point into it. Beside them, each shooter keeps one tracer stream and one flame stream, so
// that a burst feeds one effect instead of making one per shot.
class ProjectileManager {
public:
    // Beyond this distance from its shooter a projectile ends.
    static constexpr float OwnerRange = 400.0f;
    // Whatever the tables say, no shot flies longer: those of the game's own tables end within 10 s
    // (a fuse run out, a hit, or out of their owner's range), the flag's crawling spark aside.
    static constexpr float MostFlightTime = 20.0f;
    static constexpr float FlameLife = 1.5f;
    static constexpr float ShellFuse = 3.0f;
    static constexpr float TracerHold = 0.2f;         // a tracer ends this long after its last bullet
    static constexpr float FlameKeepInterval = 0.1f;  // at most one flame a shooter kept this often
    static constexpr float ExplosionRadius = 4.0f;
    static constexpr float DangerRadius = 100.0f;
    static constexpr int GunSoundCount = 7;

    ProjectileManager() = default;
    ~ProjectileManager();
    ProjectileManager(const ProjectileManager&) = delete;
    ProjectileManager& operator=(const ProjectileManager&) = delete;

    // Links the world and loads the gun-sound table.
    void Init(World* owner);
    // Launches a projectile of the kind from origin; returns it, or null when it was not kept (a
    // flame that only fed its shooter's stream, a kind without a table row).
    Projectile* Fire(int kind, Vec3 origin, Vec3 velocity, float damage, Soldier* owner);
    // Moves every projectile, runs fuses and lifetimes, removes the dead, then runs the streams.
    void Update(float dt);
    // Removes every projectile; the streams stay.
    void Clear();
    // A soldier leaving the world: its projectiles fly on without a shooter, its streams end.
    void ForgetSoldier(Soldier* soldier);

    struct Tracer {
        Soldier* owner;
        float timer;
        EffectHandle effect;
    };
    struct FlameStream {
        EffectHandle effect;
        Soldier* owner;
        float timer;
    };

    std::list<Projectile> projectiles;
    std::vector<Tracer> tracers;
    std::vector<FlameStream> flameStreams;
    World* world = nullptr;

private:
    void StartEffects(Projectile& projectile);
    void FeedTracer(Projectile& bullet);
    // Emits a flame particle into the shooter's stream, starting the stream when it has none.
    void FeedFlameStream(Soldier* owner, Vec3 position, Vec3 velocity);
    void Advance(Projectile& projectile, float dt);
    void RunGrenadeFuse(Projectile& grenade, float dt);
    void RunShellFuse(Projectile& shell, float dt);
    void Explode(Projectile& projectile, int variant, Vec3 lightColour);
    // The bots' danger and watch list, then the effect.
    void End(Projectile& projectile);
    void UpdateStreams(float dt);
    Tracer* FindTracer(Soldier* owner);
    FlameStream* FindFlameStream(Soldier* owner);
};
