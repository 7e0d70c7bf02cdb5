/*
 * Keeps what the editor's cursor points at, carries and last picked up, and moves, resizes or
 * deletes it. Each frame UpdateSelection casts the pick ray to find the hovered object, then
 * either handles a click or drags what is held. Objects and areas are held separately, as untyped
 * pointers with a kind that tells how to cast them. The world can remove any of them, so
 * ForgetVanished has to run before a held pointer is used.
 */
#include "tools/EditorPicking.h"

#include "core/Plane.h"
#include "core/PlaneTests.h"
#include "core/TriangleTests.h"
#include "physics/PhysicsSystem.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/World.h"

#include <algorithm>

namespace {

// Terrain, vehicles, soldiers, generic objects, dropped grenades and weapons.
constexpr unsigned PickMask =
    QueryTerrain | QueryVehicles | QuerySoldiers | QueryGeneric | QueryGrenades | QueryWeapons;
// Both steps apply per Drag call, not per second; shift makes them four times larger, 0.08 and
// 0.4.
constexpr float TurnPerFrame = 0.02f;
constexpr float RisePerFrame = 0.1f;
// Areas float this far above the point under the cursor.
const Vec3 AreaLift = {0.0f, 0.0f, 1.0f};

// Compares addresses and never reads through the item, so a pointer to something already removed
// can be tested.
template <typename T>
bool Contains(const std::vector<T*>& list, const void* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Water records are bare quads, while the other area kinds wrap theirs in a DensityQuad. The kind
// must match the record, or the cast reads the wrong type.
Quad& QuadOf(void* record, int kind) {
    return kind == AreaWater ? *static_cast<Quad*>(record) : static_cast<DensityQuad*>(record)->quad;
}

// A quad is met as its two triangles.
bool HitQuad(const Ray& ray, const Quad& quad, Vec3& point) {
    const Vec3* c = quad.corner;
    return IntersectRayTriangle(ray, c[0], c[1], c[2], &point) || IntersectRayTriangle(ray, c[0], c[2], c[3], &point);
}

}  // namespace

// An untyped pointer has to be cast to its own class before it converts to WorldObject. Kinds not
// listed give null, which is how UpdateSelection keeps them from being hovered.
WorldObject* AsWorldObject(void* object, int kind) {
    switch (kind) {
    case HitSoldier: return static_cast<Soldier*>(object);
    case HitVehicle: return static_cast<Vehicle*>(object);
    case HitGeneric: return static_cast<GenericObject*>(object);
    case HitGrenade: return static_cast<GrenadePickup*>(object);
    case HitWeapon: return static_cast<Weapon*>(object);
    default: return nullptr;
    }
}

EditorPicking::EditorPicking(World& owner) : world(owner) {
    // The lambda captures this object, so it must stay at the address where it was built.
    castRay = [this](const Ray& ray, RayHit& hit, const void* skip) {
        return world.physics.CastRay(ray, PickMask, hit, skip, 0, 1);
    };
    // Stands in until SetProjector supplies a real projection.
    project = [](Vec3) { return Vec3{0.0f, 0.0f, 0.0f}; };
}

WorldObject* EditorPicking::SelectedObject() const {
    return selected ? AsWorldObject(selected, selectedKind) : nullptr;
}

AIGoal* EditorPicking::Goal() const { return areaKind == AreaGoal ? static_cast<AIGoal*>(area) : nullptr; }

Quad* EditorPicking::AreaQuad() const {
    // The range test relies on water, grass and trees having consecutive kinds, with the goal kind
    // outside them.
    return area && areaKind >= AreaWater && areaKind <= AreaTrees ? &QuadOf(area, areaKind) : nullptr;
}

bool EditorPicking::Holds(void* object, int kind) const {
    switch (kind) {
    case HitSoldier: return Contains(world.soldiers, object);
    case HitVehicle: return Contains(world.vehicles, object);
    case HitGeneric: return Contains(world.genericObjects, object);
    // Only what lies in the world: a grenade or weapon a soldier has taken is his.
    case HitGrenade: return Contains(world.droppedGrenades, object);
    case HitWeapon: return Contains(world.droppedWeapons, object);
    default: return false;
    }
}

bool EditorPicking::HoldsArea(void* record, int kind) const {
    switch (kind) {
    case AreaGoal:
        for (int team = 0; team < world.TeamCount(); ++team) {
            for (const std::unique_ptr<AIGoal>& goal : world.GetTeamGoals(team)) {
                if (goal.get() == record) return true;
            }
        }
        return false;
    case AreaWater: return Contains(world.waters, record);
    case AreaGrass: return Contains(world.grasses, record);
    case AreaTrees: return Contains(world.treeAreas, record);
    default: return false;
    }
}

// The kinds may stay behind when a pointer is cleared, so test the pointer before trusting its
// kind.
void EditorPicking::ForgetVanished() {
    if (hover && !Holds(hover, hoverKind)) hover = nullptr;
    if (selected && !Holds(selected, selectedKind)) selected = nullptr;
    if (remembered && !Holds(remembered, rememberedKind)) remembered = nullptr;
    if (area && !HoldsArea(area, areaKind)) ReleaseArea();
}

void EditorPicking::ReleaseArea() {
    area = nullptr;
    areaKind = 0;
    areaState = AreaIdle;
}

// Finds the area nearest the camera along the ray. The result is written only when something is
// met, and on equal distances the one considered first stays.
bool EditorPicking::Pick(const Ray& ray, Vec3 cameraPosition, AreaHit& hit) {
    float best = 1e12f;
    bool found = false;
    const auto consider = [&](Vec3 point, int kind, int index, int team) {
        const float distance = Vec3::Distance(point, cameraPosition);
        if (distance >= best) return;
        best = distance;
        hit = {point, kind, index, team, distance};
        found = true;
    };
    for (int team = 0; team < world.TeamCount(); ++team) {
        const std::vector<std::unique_ptr<AIGoal>>& goals = world.GetTeamGoals(team);
        for (int i = 0; i < static_cast<int>(goals.size()); ++i) {
            const AIGoal& goal = *goals[i];
            // A flag's goals follow the flag; the editor moves the flag itself.
            if (goal.object) continue;
            Vec3 point;
            // A goal is met as a flat disc at its own height: with radius 5, a ray crossing that
            // height 4 units from the centre hits and one 6 units away misses.
            if (IntersectRayPlane(ray, Plane{{0.0f, 0.0f, 1.0f}, -goal.position.z}, &point) &&
                Vec3::Distance(point, goal.position) <= goal.radius) {
                consider(point, AreaGoal, i, team);
            }
        }
    }
    for (int i = 0; i < static_cast<int>(world.waters.size()); ++i) {
        Vec3 point;
        if (HitQuad(ray, *world.waters[i], point)) consider(point, AreaWater, i, 0);
    }
    const auto densityAreas = [&](const std::vector<DensityQuad*>& areas, int kind) {
        for (int i = 0; i < static_cast<int>(areas.size()); ++i) {
            Vec3 point;
            if (HitQuad(ray, areas[i]->quad, point)) consider(point, kind, i, 0);
        }
    };
    densityAreas(world.grasses, AreaGrass);
    densityAreas(world.treeAreas, AreaTrees);
    return found;
}

// Passing null clears the selection. The screen offset is the gap between the cursor and the
// object's projected position: an object projected at (400, 300) and grabbed at (410, 305) gives
// (10, 5). The editor takes this off the cursor when it builds the next ray, so the object does
// not jump on being grabbed.
void EditorPicking::Select(void* object, int kind, Vec3 position, const Vec3* screenPoint) {
    selected = object;
    selectedKind = object ? kind : 0;
    placementPoint = position;
    projected = project(position);
    screenOffset = screenPoint ? *screenPoint - projected : Vec3{0.0f, 0.0f, 0.0f};
}

// A new area has no grab offset, so it is centred over the cursor, and the first click begins
// resizing it. A null record leaves the area held before untouched.
void EditorPicking::StartArea(void* record, int kind) {
    if (!record) return;
    area = record;
    areaKind = kind;
    areaState = AreaPlacing;
    grabOffset = {0.0f, 0.0f, 0.0f};
}

void EditorPicking::UpdateSelection(const EditorFrameInput& input) {
    ForgetVanished();
    RayHit hit;
    const bool hitSomething = castRay(input.pickRay, hit, nullptr);
    // Set before Click runs, since Click selects whatever is hovered.
    hover = hitSomething && AsWorldObject(hit.part, hit.partKind) ? hit.part : nullptr;
    hoverKind = hover ? hit.partKind : 0;
    if (input.leftReleased) {
        Click(input, hitSomething, hit);
    } else {
        Drag(input);
    }
}

// One click picks up and the next puts down. The position at pick-up is remembered for CancelMove.
void EditorPicking::Click(const EditorFrameInput& input, bool hitSomething, const RayHit& hit) {
    if (selected) {
        Select(nullptr, 0, {0.0f, 0.0f, 0.0f}, nullptr);
    } else if (hover) {
        const Vec3 cursor = {input.mouseX, input.mouseY, 0.0f};
        const Vec3 position = AsWorldObject(hover, hoverKind)->GetPosition();
        Select(hover, hoverKind, position, &cursor);
        remembered = hover;
        rememberedKind = hoverKind;
        rememberedPosition = position;
    }
    if (selected || areaState != AreaIdle) {
        // A newly started area goes from placing to resizing to released, taking two clicks; one
        // picked up from the world goes from moving to released in one.
        if (area && areaState == AreaPlacing) {
            areaState = AreaResizing;
        } else if (areaState == AreaResizing || areaState == AreaMoving) {
            ReleaseArea();
        }
        return;
    }
    AreaHit picked;
    if (!Pick(input.pickRay, input.cameraPosition, picked)) return;
    // A solid hit at the same distance or nearer hides the area: with ground at 20 and an area at
    // 25, the click picks nothing.
    if (hitSomething && Vec3::Distance(hit.point, input.cameraPosition) <= picked.distance) return;
    areaKind = picked.kind;
    if (picked.kind == AreaGoal) {
        area = world.GetTeamGoals(picked.team)[picked.index].get();
        // Keeps the grabbed spot under the cursor: a centre at x 10 grabbed at x 12 gives an
        // offset of -2.
        grabOffset = Goal()->position - picked.point;
    } else {
        if (picked.kind == AreaWater) {
            area = world.waters[picked.index];
        } else {
            area = (picked.kind == AreaGrass ? world.grasses : world.treeAreas)[picked.index];
        }
        grabOffset = Quad::Center(*AreaQuad()) - picked.point;
    }
    areaState = AreaMoving;
}

void EditorPicking::Drag(const EditorFrameInput& input) {
    RayHit ground;
    // Skipping the selected object keeps it from landing on itself. When the ray meets nothing,
    // the last placement point stays in use.
    if (castRay(input.pickRay, ground, selected)) placementPoint = ground.point;
    const float step = input.shift ? 4.0f : 1.0f;
    if (WorldObject* object = SelectedObject()) {
        // One action per frame for objects: a held key takes precedence over following the cursor,
        // and right comes before left, up and down.
        if (input.right) {
            object->SetHeading(object->GetHeading() + TurnPerFrame * step);
        } else if (input.left) {
            object->SetHeading(object->GetHeading() - TurnPerFrame * step);
        } else if (input.up) {
            object->Translate({0.0f, 0.0f, RisePerFrame * step});
        } else if (input.down) {
            object->Translate({0.0f, 0.0f, -RisePerFrame * step});
        } else if (follow) {
            object->SetPosition(placementPoint);
        }
        return;
    }
    if (AIGoal* goal = Goal()) {
        if (areaState == AreaPlacing || areaState == AreaMoving) {
            goal->position = placementPoint + AreaLift + grabOffset;
        } else if (areaState == AreaResizing) {
            // Measured level with the goal, so the ground's height does not count: a goal at (0,
            // 0, 5) with the cursor at (3, 4, 0) gets radius 5.
            goal->radius = Vec3::Distance(goal->position, Vec3{placementPoint.x, placementPoint.y, goal->position.z});
        }
        return;
    }
    Quad* quad = AreaQuad();
    if (!quad) return;
    if (areaState == AreaResizing) {
        Quad::StretchTo(*quad, placementPoint);
        return;
    }
    if (areaState != AreaPlacing && areaState != AreaMoving) return;
    const float rise = input.up ? RisePerFrame * step : (input.down ? -RisePerFrame * step : 0.0f);
    if (input.up || input.down) Quad::MoveTo(*quad, Quad::Center(*quad) + Vec3{0.0f, 0.0f, rise});
    // Unlike an object, an area can turn while it follows the cursor, and holding left and right
    // together cancels out.
    if (input.right) Quad::SetHeading(*quad, Quad::Heading(*quad) + TurnPerFrame * step);
    if (input.left) Quad::SetHeading(*quad, Quad::Heading(*quad) - TurnPerFrame * step);
    if (follow) Quad::MoveTo(*quad, placementPoint + AreaLift + grabOffset);
}

// A selected object takes precedence over a held area.
void EditorPicking::DeleteSelected() {
    ForgetVanished();
    if (selected) {
        switch (selectedKind) {
        case HitSoldier:
            // The player's soldier is never deleted, and it stays selected.
            if (selected == GetPlayerSoldier()) return;
            world.RemoveSoldier(static_cast<Soldier*>(selected));
            break;
        case HitGeneric: world.RemoveGeneric(static_cast<GenericObject*>(selected)); break;
        case HitVehicle: world.RemoveVehicle(static_cast<Vehicle*>(selected)); break;
        case HitGrenade: world.RemoveGrenadePickup(static_cast<GrenadePickup*>(selected)); break;
        case HitWeapon: world.RemoveWeapon(static_cast<Weapon*>(selected)); break;
        default: break;
        }
    } else if (area) {
        switch (areaKind) {
        case AreaGoal: world.RemoveGoal(Goal()); break;
        case AreaWater: world.RemoveWater(static_cast<Quad*>(area)); break;
        case AreaGrass: world.RemoveGrass(static_cast<DensityQuad*>(area)); break;
        case AreaTrees: world.RemoveTreeArea(static_cast<DensityQuad*>(area)); break;
        default: break;
        }
        // Released only after the removal, because Goal() reads the held area.
        ReleaseArea();
    }
    ClearAll();
    // Removing a soldier also removes what it carried.
    ForgetVanished();
}

// Puts the last object picked up back where it was then, even if it has since been put down.
// Heading is not restored, areas are not affected, and a second call moves nothing.
void EditorPicking::CancelMove() {
    ForgetVanished();
    if (remembered) AsWorldObject(remembered, rememberedKind)->SetPosition(rememberedPosition);
    remembered = nullptr;
    Select(nullptr, 0, {0.0f, 0.0f, 0.0f}, nullptr);
}

// Leaves a held area and its state alone; ReleaseArea handles those.
void EditorPicking::ClearAll() {
    remembered = nullptr;
    hover = nullptr;
    Select(nullptr, 0, {0.0f, 0.0f, 0.0f}, nullptr);
}
