#pragma once

class World;

// Placeholder of the culling object, filled in when the visibility thread is built: it keeps the
// switches the world sets and culls nothing yet.
class VisibilityUpdater {
public:
    explicit VisibilityUpdater(World* owner) : world(owner) {}

    void SetEnabled(bool flag) { enabled = flag; }
    void AddPlaneSet() { ++planeSets; }
    void MarkDirty() { dirty = true; }

    World* world;
    bool enabled = true;
    bool dirty = true;
    int planeSets = 0;
};
