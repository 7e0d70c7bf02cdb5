/*
 * Revives dead soldiers at spawn points and looks after pieces of scrap. UpdateSpawns queues the
 * dead of a point's team, counts their delays down, puts them back and drops points that are used
 * up. Scrap is held in two lists: scrap has the pieces made here until they are deleted,
 * looseScrap those lying free. TakeScrap and AddScrap move a piece out of and into the second list
 * only, while UpdateScrap makes loose pieces smoke and destroys those that fall out of the world.
 */
#include "world/World.h"

#include "core/Random.h"
#include "core/ScopedLock.h"
#include "model/Bone.h"
#include "model/BonePool.h"
#include "physics/collision/ModelCollision.h"
#include "scene/SceneRenderer.h"
#include "units/Soldier.h"
#include "units/SoldierTypeColour.h"
#include "world/ListErase.h"

#include <algorithm>

namespace {

constexpr float kSmokeInterval = 0.05f;

bool IsQueued(const SpawnPoint& spawn, const Soldier* soldier) {
    return std::any_of(spawn.queue.begin(), spawn.queue.end(),
                       [soldier](const SpawnPoint::Waiting& entry) { return entry.soldier == soldier; });
}

Vec3 RandomUnitCubePoint() { return {RandomFloat(), RandomFloat(), RandomFloat()}; }

// Where a piece's smoke rises from: the centre of its collision shape, else its body.
Vec3 SmokeOrigin(const ScrapPiece& piece) {
    if (!piece.collision || !piece.collision->valid) {
        return piece.body.position;
    }
    return piece.collision->centre;
}

}  // namespace

// The list of points starts with this one position, which UpdateSpawns relies on when it picks one
// at random. A count of 0 gives a point that the next update removes.
SpawnPoint* World::AddSpawnPoint(Vec3 position, int team, float delay, int count) {
    ScopedLock guard(lock);
    // A negative count would never reach 0: the point would revive without end.
    spawnPoints.push_back(new SpawnPoint{{position}, team, delay, std::max(count, 0), delay, {}});
    return spawnPoints.back();
}

void World::RemoveSpawnPoint(SpawnPoint* spawn) {
    ScopedLock guard(lock);
    EraseAndDelete(spawnPoints, spawn);
}

// Looks through the points of every team; FindDeadSoldier uses it to pass over soldiers already
// due to return.
bool World::IsQueuedAtSpawn(const Soldier* soldier) {
    ScopedLock guard(lock);
    return std::any_of(spawnPoints.begin(), spawnPoints.end(),
                       [soldier](const SpawnPoint* spawn) { return IsQueued(*spawn, soldier); });
}

void World::UpdateSpawns(float dt) {
    ScopedLock guard(lock);
    for (SpawnPoint* spawn : spawnPoints) {
        if (!IsValidTeam(spawn->team)) {
            continue;
        }
        for (Soldier* soldier : teams[static_cast<std::size_t>(spawn->team)]) {
            // One unit of count is spent on queuing, not on reviving. With count 2 and three dead,
            // two are queued and the third gets no place here.
            if (spawn->count > 0 && soldier->health <= 0.0f && !IsQueued(*spawn, soldier)) {
                spawn->queue.push_back({spawn->delay, soldier});
                spawn->timer = spawn->delay;
                --spawn->count;
            }
        }
    }
    bool revived = false;
    // The index stays put after a removal, because another point then takes that place. A point
    // whose queue empties below is removed on the next update, as this test comes first.
    for (std::size_t i = 0; i < spawnPoints.size();) {
        SpawnPoint* spawn = spawnPoints[i];
        if (spawn->count == 0 && spawn->queue.empty()) {
            RemoveSpawnPoint(spawn);
            continue;
        }
        for (auto entry = spawn->queue.begin(); entry != spawn->queue.end();) {
            entry->secondsLeft -= dt;
            // An entry at exactly 0 waits one more update. A soldier queued above is already
            // charged this dt, so with delay 0 and dt 0.1 it returns in the same call.
            if (entry->secondsLeft >= 0.0f) {
                ++entry;
                continue;
            }
            Soldier* soldier = entry->soldier;
            const Vec3 point = spawn->points[static_cast<std::size_t>(GameRandom()) % spawn->points.size()];
            PutBack(*soldier, point);
            soldier->Setup(soldier->type, spawn->team, 1, 1);
            ai.AssignBot(soldier);
            entry = spawn->queue.erase(entry);
            revived = true;
        }
        ++i;
    }
    // Gives up this guard before the renderer is called; a single rebuild then covers all soldiers
    // revived in this update.
    guard.Leave();
    if (revived && renderer) {
        renderer->RebuildPoolsNow(PoolAll);
    }
}

ScrapPiece* World::SpawnScrap(Bone* bone, const RigidBody& body, CollisionNode* collision, int kind, float timer) {
    ScopedLock guard(lock);
    ScrapPiece* piece = new ScrapPiece{bone, body, collision, kind, timer};
    if (bone) {
        bone->hidden = 0;
    }
    RigidBody::ComputeInertia(piece->body, collision);
    looseScrap.push_back(piece);
    scrap.push_back(piece);
    return piece;
}

// For a piece that is already in scrap, such as one obtained from TakeScrap. There is no check for
// duplicates, so it must not be in looseScrap already.
void World::AddScrap(ScrapPiece* piece, int kind, float timer) {
    ScopedLock guard(lock);
    piece->timer = timer;
    piece->kind = kind;
    if (piece->bone) {
        piece->bone->hidden = 0;
    }
    looseScrap.push_back(piece);
}

ScrapPiece* World::TakeScrap(ScrapPiece* piece) {
    ScopedLock guard(lock);
    EraseFirst(looseScrap, piece);
    return piece;
}

// Takes no lock; both callers hold it.
void World::ForgetScrap(const ScrapPiece* piece) {
    EraseFirst(looseScrap, piece);
    for (Soldier* soldier : soldiers) {
        soldier->ForgetPiece(piece);
    }
}

// Deletes the piece but neither its bone nor its collision, so something else must own those.
// DestroyScrap frees them too.
void World::RemoveScrap(ScrapPiece* piece) {
    ScopedLock guard(lock);
    ForgetScrap(piece);
    EraseAndDelete(scrap, piece);
}

void World::DestroyScrap(ScrapPiece* piece) {
    ScopedLock guard(lock);
    ForgetScrap(piece);
    EraseFirst(scrap, piece);
    if (piece->bone) {
        // The renderer has to let go of the bones before they are freed.
        ForgetBones(piece->bone);
        FreeBone(piece->bone);
    }
    DestroyCollisionTree(piece->collision);
    delete piece;
}

void World::UpdateScrap(float dt) {
    scrapSmokeTimer += dt;
    // Smoke comes at most once per interval. With dt 0.02 the timer runs 0.02, 0.04, 0.06, and the
    // last is set back to 0, so every third update ticks. The exact comparison below works because
    // 0 is assigned here.
    if (scrapSmokeTimer > kSmokeInterval) {
        scrapSmokeTimer = 0.0f;
    }
    const bool smokeTick = scrapSmokeTimer == 0.0f;
    ScopedLock guard(lock);
    std::vector<ScrapPiece*> fallen;
    for (ScrapPiece* piece : looseScrap) {
        if (piece->timer > 0.0f) {
            piece->timer = std::max(piece->timer - dt, 0.0f);
            if (smokeTick) {
                const Vec3 u = Vec3::Sub(RandomUnitCubePoint(), RandomUnitCubePoint()).Normalized();
                // The unit vector is halved and lifted by 0.5, so smoke never sinks: u = (1, 0, 0)
                // gives (0.5, 0, 0.5), and straight down gives no motion.
                const Vec3 rise = Vec3::Add({0.0f, 0.0f, 0.5f}, Vec3::Scale(u, 0.5f));
                const Vec3 velocity = Vec3::Scale(rise, RandomFloat());
                const float size = RandomFloat() * 0.2f;
                particles.AddSmoke(SmokeOrigin(*piece), velocity, SoldierTypeColour(piece->kind), size);
            }
        }
        if (piece->body.position.z < FallenOutHeight) {
            // Collected first, because DestroyScrap erases from looseScrap, which this loop is
            // walking.
            fallen.push_back(piece);
        }
    }
    for (ScrapPiece* piece : fallen) {
        DestroyScrap(piece);
    }
    for (const std::vector<ScrapPiece*>* debris : {&vehicleDebris, &genericDebris}) {
        for (ScrapPiece* piece : *debris) {
            if (!piece->bone) {
                continue;
            }
            // The bone follows the physics body first, since the collision takes its transform
            // from the bone's world matrix.
            piece->bone->SetPosition(piece->body.position, false);
            if (piece->collision) {
                piece->collision->SetTransform(piece->bone->WorldMatrix());
            }
        }
    }
}
