#pragma once

#include "core/Matrix4.h"
#include "core/Vec3.h"

// The one interface through which the world, the physics, the renderer, the bots and the editor
// move and read every placed object. Headings turn about z; an object of heading a has its x axis
// along (cos a, -sin a, 0).
class WorldObject {
public:
    virtual ~WorldObject() = default;

    virtual Vec3 GetPosition() = 0;
    virtual void SetPosition(Vec3 position) = 0;
    // SetPosition(GetPosition() + delta), also for a zero delta.
    virtual void Translate(Vec3 delta);
    // -atan2 of the matrix's first column (y, x): only the horizontal direction of the x axis.
    virtual float GetHeading();
    // Replaces the whole rotation (any tilt is lost) by a turn about z, keeping the position.
    virtual void SetHeading(float angle);
    virtual Matrix4 GetMatrix() = 0;
    virtual void SetMatrix(const Matrix4& matrix) = 0;
    virtual float GetAlpha() { return 1.0f; }
    // Objects that never move on their own (trees) keep these defaults.
    virtual Vec3 GetVelocity() { return {0.0f, 0.0f, 0.0f}; }
    virtual void SetVelocity(Vec3 /*velocity*/) {}
};
