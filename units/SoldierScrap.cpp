#include "units/Soldier.h"

#include "core/ScopedLock.h"
#include "model/Bone.h"
#include "model/BoneNames.h"
#include "scene/ViewBasis.h"
#include "world/World.h"

#include <algorithm>
#include <array>

namespace {

constexpr int ScrapKinds = 6;
constexpr float SparkSeconds = 3.0f;
constexpr float PlaceRight = 2.5f;
constexpr float PlaceAhead = 6.0f;
constexpr float PlaceLift = 0.2f;
constexpr float NearWall = 10.0f;
constexpr float WallGap = 1.5f;
// The height over the builder's feet at which the way to the new soldier is looked along.
constexpr float WayLift = 1.0f;
// The way meets objects at their collision boxes, as the soldiers' pushes out of them do.
constexpr int BoxLevel = 2;

// The bone a piece hangs under when it is fitted to a body; null for a name that is no body part.
const char* ParentBoneOf(const std::string& name) {
    static const std::pair<const char*, const char*> parents[] = {
        {"Head", "Chest"},          {"RUpperArm", "Chest"},     {"RLowerArm", "RUpperArm"}, {"LUpperArm", "Chest"},
        {"LLowerArm", "LUpperArm"}, {"Chest", "Hip"},           {"RUpperLeg", "Hip"},       {"RLowerLeg", "RUpperLeg"},
        {"LUpperLeg", "Hip"},       {"LLowerLeg", "LUpperLeg"},
    };
    for (const auto& [child, parent] : parents) {
        if (name == child) {
            return parent;
        }
    }
    return nullptr;
}

// Slots in the order a build consumes them.
constexpr int BuildOrder[] = {2, 1, 0, 3, 4, 5, 6, 7, 8, 9, 10};

}  // namespace

bool Soldier::AttachPiece(ScrapPiece& piece) {
    const std::string& name = piece.bone->name;
    // The hip hangs under the model's root.
    Bone* parent = name == "Hip" ? model.Root() : nullptr;
    if (const char* parentName = ParentBoneOf(name)) {
        parent = model.FindBone(parentName);
    }
    if (!parent) {
        return false;
    }
    if (piece.bone->parent) {
        piece.bone->Detach(false);
    }
    piece.bone->hidden = 0;
    piece.bone->Attach(parent, true, false, true);
    if (piece.collision) {
        collision.AttachSubtree(piece.collision, parent);
    }
    animator.RebindBone(piece.bone, model);
    return true;
}

void Soldier::ReattachLimbs() {
    if (scrapSlots.size() != BoneSlots) {
        return;
    }
    for (int slot : {0, 3, 4, 5, 6}) {
        ScrapPiece*& piece = scrapSlots[static_cast<std::size_t>(slot)];
        if (!piece || model.FindBone(BoneNameFromIndex(slot)) || !AttachPiece(*piece)) {
            continue;
        }
        world->RemoveScrap(piece);
        piece = nullptr;
    }
}

void Soldier::BuildFromScrap() {
    Soldier* built = world->FindDeadSoldier();
    // Without a body to rebuild, a new soldier needs a side the world can list; the pieces stay.
    if (!built && (team < 0 || team >= World::MaxTeamRows)) {
        return;
    }
    std::array<int, ScrapKinds> counts{};
    for (int slot : BuildOrder) {
        ScrapPiece*& piece = scrapSlots[static_cast<std::size_t>(slot)];
        if (piece->kind >= 0 && piece->kind < ScrapKinds) {
            ++counts[static_cast<std::size_t>(piece->kind)];
        }
        world->DestroyScrap(piece);
        piece = nullptr;
    }
    scrapSlots.assign(BoneSlots, nullptr);
    int kind = 0;
    for (int k = 1; k < ScrapKinds; ++k) {
        if (counts[static_cast<std::size_t>(k)] > counts[static_cast<std::size_t>(kind)]) {
            kind = k;
        }
    }
    const Vec3 position = body.position;
    Vec3 target = position + Vec3{0.0f, 0.0f, PlaceLift} + GetViewRight() * PlaceRight + body.facing * PlaceAhead;
    const Vec3 direction = (target - position).Normalized();
    RayHit hit;
    if (world->physics.CastRay({position, direction}, QueryTerrain, hit, nullptr, 0, 0)) {
        const float distance = Vec3::Distance(hit.point, position);
        if (distance < NearWall) {
            target = position + direction * (distance - WallGap);
        }
    }
    // The new soldier stands clear of the objects: the way to the target, looked along above the
    // ground, stops short of the first box it meets, as a wall at the builder's back.
    const Vec3 lift{0.0f, 0.0f, WayLift};
    if (world->physics.CastSegment({position + lift, target + lift}, QueryGeneric | QueryVehicles | QueryTrees, hit,
                                   nullptr, BoxLevel, 0)) {
        const float distance = Vec3::Distance(hit.point, position + lift);
        target = position + (target - position).Normalized() * std::max(distance - WallGap, 0.0f);
    }
    if (built) {
        ScopedLock guard(world->lock);
        // The body may lie in another side's row and still be in a squad there.
        world->ai.ForgetSoldier(built);
        world->ai.UnlistSoldier(built);
        while (!world->IsValidTeam(team)) {
            world->AddTeam();
        }
        world->teams[static_cast<std::size_t>(team)].push_back(built);
        world->PutBack(*built, target);
        built->Setup(kind, team, 1, 1);
        world->ai.AssignBot(built);
    } else {
        // A new soldier comes set up, listed and in a squad.
        built = world->CreateSoldier(kind, team, target, 0.0f);
        world->PutBack(*built, target);
    }
    std::fill(std::begin(built->hitFlash), std::end(built->hitFlash), SparkSeconds);
}
