#include "units/ProjectileManager.h"

#include "app/DebugPane.h"
#include "core/DataFault.h"
#include "model/Bone.h"
#include "sound/OggSound3D.h"
#include "units/ProjectileType.h"
#include "units/Soldier.h"
#include "world/GrenadeType.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

std::vector<std::unique_ptr<OggSound3D>> GunSounds;

namespace {

constexpr Vec3 Up = {0.0f, 0.0f, 1.0f};
constexpr Vec3 GrenadeBlastColour = {5.0f, 2.0f, 1.0f};
constexpr Vec3 ShellBlastColour = {1.0f, 2.0f, 5.0f};
constexpr float BlastLightLife = 1.5f;
constexpr int GrenadeBlastVariant = 0;
constexpr int ShellBlastVariant = 1;

float StartTimer(int kind) {
    switch (kind) {
    case GrenadeKind: {
        const GrenadeType* grenade = GetGrenadeType(0);
        return grenade ? FuseTimeInUse(*grenade) : 0.0f;
    }
    case ShellKind: return ProjectileManager::ShellFuse;
    case FlameKind: return ProjectileManager::FlameLife;
    default: return 0.0f;
    }
}

// The owner's stream; one whose effect the particle manager has already freed counts as gone.
template <typename Stream>
Stream* FindLiveStream(std::vector<Stream>& streams, Soldier* owner) {
    for (auto it = streams.begin(); it != streams.end(); ++it) {
        if (it->owner != owner) continue;
        if (GetUnitServices().Exists(it->effect)) return &*it;
        streams.erase(it);
        return nullptr;
    }
    return nullptr;
}

template <typename Stream>
void EndStreamsOf(std::vector<Stream>& streams, Soldier* owner) {
    for (auto it = streams.begin(); it != streams.end();) {
        if (it->owner == owner) {
            GetUnitServices().KillEffect(it->effect);
            it = streams.erase(it);
        } else {
            ++it;
        }
    }
}

// The drag of a shot that only its owner's range ends (one with a life of its own, or that falls,
// ends otherwise) is held where its flight still carries it out of that range within the time the
// game's own shots take at most, half the longest flight: a drag that stops it at the muzzle would
// hang it there for the whole flight. Told once for each row and speed.
float DragThatLeavesRange(const ProjectileType& type, const Projectile& shot, float drag) {
    constexpr int Halvings = 40;
    constexpr float LeavingTime = 0.5f * ProjectileManager::MostFlightTime;
    const auto reaches = [&](float held) {
        const float resistance = Projectile::DragFactor * held / shot.mass;
        return Projectile::FlightDistance(shot.speed, shot.thrust, resistance, LeavingTime) >=
               ProjectileManager::OwnerRange;
    };
    if (shot.kind == FlameKind || shot.gravityScale != 0.0f || !(shot.mass > 0.0f) || drag == 0.0f || reaches(drag)) {
        return drag;
    }
    // The flight's reach falls as the drag grows: the most that still reaches lies between these.
    float low = 0.0f, high = drag;
    // A shot too slow to leave the range without drag (the flag's spark) flies as without it.
    if (reaches(low)) {
        for (int i = 0; i < Halvings; ++i) {
            const float middle = 0.5f * (low + high);
            (reaches(middle) ? low : high) = middle;
        }
    }
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << type.name << "'s " << drag << " would hold a shot of speed " << shot.speed << " within "
         << ProjectileManager::OwnerRange << " of its owner for " << LeavingTime << " s and is taken as " << low;
    ReportDataFault("a projectile's drag", 0, text.str());
    return low;
}

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A shot the tables sent to a position that is not a number ends, told once for each kind: nothing
// else would end it. A shot still flying at the bound ends without a word: the flag's own spark
// crawls that long in every flag game, and the values that make other shots crawl are told where
// they are used. A running fuse, held within the bound, ends its shot itself.
bool EndOutOfBounds(Projectile& projectile) {
    if (IsFinite(projectile.position)) {
        if (projectile.flightTime > ProjectileManager::MostFlightTime && !projectile.fuseActive) {
            projectile.alive = false;
            return true;
        }
        return false;
    }
    projectile.alive = false;
    const ProjectileType* type = GetProjectileType(projectile.kind);
    ReportDataFault("a projectile's flight", 0,
                    "a " + (type ? type->name : std::string("shot")) + " at a position that is not a number ends");
    return true;
}

}  // namespace

ProjectileManager::~ProjectileManager() { Clear(); }

void ProjectileManager::Init(World* owner) {
    world = owner;
    GunSounds.clear();
    for (int kind = 0; kind < GunSoundCount; ++kind) {
        GunSounds.push_back(std::make_unique<OggSound3D>());
        GunSounds.back()->Load("data\\sound effects\\rifle_sound.ogg");
    }
}

Projectile* ProjectileManager::Fire(int kind, Vec3 origin, Vec3 velocity, float damage, Soldier* owner) {
    const ProjectileType* type = GetProjectileType(kind);
    if (!type) return nullptr;
    const float speed = velocity.Length();
    const Vec3 direction = speed > 0.0f ? velocity * (1.0f / speed) : Vec3{1.0f, 0.0f, 0.0f};
    if (kind == FlameKind) {
        const FlameStream* stream = FindFlameStream(owner);
        if (stream && stream->timer != 0.0f) {
            // Between kept flames a shot only feeds the visible stream.
            if (GetUnitServices().IsInView(world, origin)) FeedFlameStream(owner, origin, velocity);
            return nullptr;
        }
    }

    Projectile& projectile = projectiles.emplace_back();
    projectile.position = origin;
    projectile.previousPosition = origin;
    projectile.speed = speed;
    projectile.direction = direction;
    projectile.thrust = ThrustInUse(*type);
    projectile.mass = type->mass;
    projectile.gravityScale = GravityScaleInUse(*type);
    projectile.restitution = type->restitution;
    projectile.kind = kind;
    projectile.drag = DragThatLeavesRange(*type, projectile, DragInUse(*type));
    projectile.damage = damage;
    projectile.owner = owner;
    projectile.timer = StartTimer(kind);
    if (projectile.model.Load(type->modelPath, true, false, true)) {
        Bone* root = projectile.model.Root();
        const Matrix4 turned = kind == RocketKind ? Matrix4::FromDirection(direction) : Matrix4::Identity();
        root->SetTransform(turned, false);
    }
    if (projectile.IsExplosive()) GetUnitServices().WatchProjectile(world, &projectile);
    StartEffects(projectile);
    return &projectile;
}

void ProjectileManager::StartEffects(Projectile& projectile) {
    UnitServices& services = GetUnitServices();
    if (projectile.kind == BulletKind) {
        FeedTracer(projectile);
        return;
    }
    if (!services.IsInView(world, projectile.position)) return;
    switch (projectile.kind) {
    case RocketKind:
        projectile.effect =
            services.SpawnEffect(world, RocketTrailEffectKind, projectile.position, Up, projectile.direction, 0);
        break;
    case FlameKind:
        FeedFlameStream(projectile.owner, projectile.position, projectile.direction * projectile.speed);
        break;
    case ShellKind:
        projectile.effect =
            services.SpawnEffect(world, GrenadeTrailEffectKind, projectile.position, Up, projectile.direction, 0);
        if (projectile.effect) services.AttachEffect(projectile.effect, &projectile.model);
        break;
    default: break;
    }
}

void ProjectileManager::FeedTracer(Projectile& bullet) {
    UnitServices& services = GetUnitServices();
    const Vec3 velocity = bullet.direction * bullet.speed;
    if (Tracer* tracer = FindTracer(bullet.owner)) {
        bullet.effect = services.Emit(tracer->effect, bullet.position, velocity);
        tracer->timer = TracerHold;
        return;
    }
    const EffectHandle effect = services.SpawnEffect(world, TracerEffectKind, bullet.position, Up, bullet.direction, 0);
    if (!effect) return;
    bullet.effect = services.Emit(effect, bullet.position, velocity);
    tracers.push_back({bullet.owner, TracerHold, effect});
}

void ProjectileManager::FeedFlameStream(Soldier* owner, Vec3 position, Vec3 velocity) {
    UnitServices& services = GetUnitServices();
    if (FlameStream* stream = FindFlameStream(owner)) {
        services.MoveEffect(stream->effect, position);
        services.Emit(stream->effect, position, velocity);
        if (stream->timer == 0.0f) stream->timer = FlameKeepInterval;
        return;
    }
    const EffectHandle effect = services.SpawnEffect(world, FlameStreamEffectKind, position, Up, velocity, 0);
    if (!effect) return;
    services.Emit(effect, position, velocity);
    flameStreams.push_back({effect, owner, FlameKeepInterval});
}

ProjectileManager::Tracer* ProjectileManager::FindTracer(Soldier* owner) { return FindLiveStream(tracers, owner); }

ProjectileManager::FlameStream* ProjectileManager::FindFlameStream(Soldier* owner) {
    return FindLiveStream(flameStreams, owner);
}

void ProjectileManager::Update(float dt) {
    for (auto it = projectiles.begin(); it != projectiles.end();) {
        if (it->alive) {
            Advance(*it, dt);
            ++it;
        } else {
            End(*it);
            it = projectiles.erase(it);
        }
    }
    UpdateStreams(dt);
    DebugPane::SetHookInt("projectilecount", static_cast<int>(projectiles.size()));
}

void ProjectileManager::Advance(Projectile& projectile, float dt) {
    UnitServices& services = GetUnitServices();
    // A shell whose fuse runs is stuck where it struck.
    if (!(projectile.kind == ShellKind && projectile.fuseActive)) projectile.Move(dt);
    projectile.flightTime += dt;
    if (EndOutOfBounds(projectile)) return;
    switch (projectile.kind) {
    case GrenadeKind:
        RunGrenadeFuse(projectile, dt);
        if (!projectile.atRest) projectile.Spin(dt);
        break;
    case FlameKind:
        projectile.timer -= dt;
        if (projectile.timer < 0.0f) projectile.alive = false;
        break;
    case ShellKind:
        RunShellFuse(projectile, dt);
        if (!projectile.fuseActive) projectile.Spin(dt);
        break;
    case RocketKind:
    case BulletKind:
        if (projectile.effect) services.MoveEffect(projectile.effect, projectile.position);
        break;
    default: break;
    }
    if (Bone* root = projectile.model.Root()) root->SetPosition(projectile.position, false);
    if (projectile.owner && Vec3::Distance(projectile.position, projectile.owner->GetPosition()) > OwnerRange) {
        projectile.alive = false;
    }
}

void ProjectileManager::RunGrenadeFuse(Projectile& grenade, float dt) {
    if (!grenade.fuseActive) return;
    grenade.timer -= dt;
    if (grenade.timer < 0.0f) Explode(grenade, GrenadeBlastVariant, GrenadeBlastColour);
}

void ProjectileManager::RunShellFuse(Projectile& shell, float dt) {
    if (!shell.fuseActive) return;
    UnitServices& services = GetUnitServices();
    // The trail hangs on what the shell stuck to; the shell goes where that goes.
    if (shell.effect && services.Exists(shell.effect)) shell.SetPosition(services.GetEffectPosition(shell.effect));
    shell.timer -= dt;
    if (shell.timer < 0.0f) Explode(shell, ShellBlastVariant, ShellBlastColour);
}

void ProjectileManager::Explode(Projectile& projectile, int variant, Vec3 lightColour) {
    UnitServices& services = GetUnitServices();
    projectile.alive = false;
    services.Explode(world, projectile.position, ExplosionRadius, projectile.damage, projectile.owner);
    services.SpawnEffect(world, ExplosionEffectKind, projectile.position, Up, projectile.direction, variant);
    services.AddPointLight(world, projectile.position + Up, lightColour, BlastLightLife);
}

void ProjectileManager::End(Projectile& projectile) {
    UnitServices& services = GetUnitServices();
    if (world) {
        for (Soldier* soldier : world->soldiers) {
            soldier->ForgetProjectile(&projectile);
        }
    }
    if (projectile.IsExplosive()) {
        // The bots run from a danger at a place, and there is none to run from.
        if (IsFinite(projectile.position)) services.AddDangerEvent(world, projectile.position, DangerRadius);
        services.UnwatchProjectile(world, &projectile);
    }
    if (projectile.effect) services.KillEffect(projectile.effect);
}

void ProjectileManager::UpdateStreams(float dt) {
    UnitServices& services = GetUnitServices();
    for (auto it = flameStreams.begin(); it != flameStreams.end();) {
        if (services.HasLiveParticles(it->effect)) {
            it->timer = std::max(0.0f, it->timer - dt);
            ++it;
        } else {
            services.KillEffect(it->effect);
            it = flameStreams.erase(it);
        }
    }
    for (auto it = tracers.begin(); it != tracers.end();) {
        if (it->timer < 0.0f) {
            services.KillEffect(it->effect);
            it = tracers.erase(it);
        } else {
            it->timer -= dt;
            ++it;
        }
    }
}

void ProjectileManager::Clear() {
    for (Projectile& projectile : projectiles) End(projectile);
    projectiles.clear();
}

void ProjectileManager::ForgetSoldier(Soldier* soldier) {
    for (Projectile& projectile : projectiles) {
        if (projectile.owner == soldier) projectile.owner = nullptr;
    }
    EndStreamsOf(tracers, soldier);
    EndStreamsOf(flameStreams, soldier);
}
