#pragma once

#include "core/Quad.h"
#include "core/Ray.h"
#include "core/Vec3.h"
#include "physics/collision/HitRecord.h"

#include <functional>

class World;
class WorldObject;
struct AIGoal;

// One frame of edit-mode input as the editor screen reads it.
struct EditorFrameInput {
    Ray pickRay;
    Vec3 cameraPosition;
    float mouseX = 0.0f, mouseY = 0.0f;
    bool leftReleased = false;
    bool shift = false, up = false, down = false, left = false, right = false;
};

// Area kinds share the numbers of the placing kinds.
enum EditorAreaKind { AreaGoal = 6, AreaWater = 7, AreaGrass = 8, AreaTrees = 9 };
// 0 none, 1 moving a newly placed area, 2 resizing it, 3 moving a picked area.
enum EditorAreaState { AreaIdle = 0, AreaPlacing = 1, AreaResizing = 2, AreaMoving = 3 };

// What lies under the editor's cursor, what it carries, and the area it shapes: world objects are
// found by the world's ray query, goals and water, grass and tree areas by their geometry. Objects
// and areas the world has deleted are forgotten before they are used again.
class EditorPicking {
public:
    // The world's ray query, replaceable so the rules can be exercised without collision models.
    using RayQuery = std::function<bool(const Ray& ray, RayHit& hit, const void* skip)>;
    // Where a world point appears on the screen.
    using Projector = std::function<Vec3(Vec3)>;

    struct AreaHit {
        Vec3 point;
        int kind = 0;
        int index = 0;
        int team = 0;
        float distance = 0.0f;
    };

    explicit EditorPicking(World& world);

    void SetRayQuery(RayQuery query) { castRay = std::move(query); }
    void SetProjector(Projector projector) { project = std::move(projector); }

    // The nearest goal or area the ray meets, measured from the camera.
    bool Pick(const Ray& ray, Vec3 cameraPosition, AreaHit& hit);
    // A null object clears the selection. With a screen point the object keeps its offset from the
    // cursor.
    void Select(void* object, int kind, Vec3 position, const Vec3* screenPoint);
    // Makes a newly placed goal or area the current one, being placed (state 1).
    void StartArea(void* record, int kind);
    void UpdateSelection(const EditorFrameInput& input);
    // The player's own soldier is never deleted.
    void DeleteSelected();
    // The remembered object goes back where it was clicked; nothing stays selected.
    void CancelMove();
    // Selection, hover and remembered object, for opening a file or switching play.
    void ClearAll();
    // Drops every pointer to an object or area the world no longer holds.
    void ForgetVanished();

    WorldObject* SelectedObject() const;
    int SelectedKind() const { return selected ? selectedKind : 0; }
    void* Hovered() const { return hover; }
    int HoveredKind() const { return hover ? hoverKind : 0; }
    void* Remembered() const { return remembered; }
    int AreaKindNow() const { return area ? areaKind : 0; }
    int AreaStateNow() const { return areaState; }
    void* AreaRecord() const { return area; }
    Vec3 PlacementPoint() const { return placementPoint; }
    Vec3 ScreenOffset() const { return screenOffset; }

    bool follow = true;

private:
    bool Holds(void* object, int kind) const;
    bool HoldsArea(void* record, int kind) const;
    void ReleaseArea();
    void Click(const EditorFrameInput& input, bool hitSomething, const RayHit& hit);
    void Drag(const EditorFrameInput& input);
    AIGoal* Goal() const;
    Quad* AreaQuad() const;

    World& world;
    RayQuery castRay;
    Projector project;

    void* hover = nullptr;
    int hoverKind = 0;
    void* selected = nullptr;
    int selectedKind = 0;
    Vec3 placementPoint = {0.0f, 0.0f, 0.0f};
    Vec3 screenOffset = {0.0f, 0.0f, 0.0f};
    Vec3 projected = {0.0f, 0.0f, 0.0f};
    void* remembered = nullptr;
    int rememberedKind = 0;
    Vec3 rememberedPosition = {0.0f, 0.0f, 0.0f};
    void* area = nullptr;  // an AIGoal, a water Quad or a grass or tree DensityQuad
    int areaKind = 0;
    int areaState = AreaIdle;
    Vec3 grabOffset = {0.0f, 0.0f, 0.0f};
};

// The world object behind a query's hit (null for the terrain and other non-objects).
WorldObject* AsWorldObject(void* object, int kind);
