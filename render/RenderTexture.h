#pragma once

#include <cstdint>

#include "core/Matrix4.h"
#include "core/Vec3.h"
#include "render/RenderStates.h"
#include "render/SharedHandle.h"

struct RenderTextureDeviceBlock;  // the back end's target objects

struct RenderTextureRecord {
    int32_t referenceCount;
    int32_t width, height;
    bool cube;
    RenderTextureDeviceBlock* device;
};

// A texture the scene is drawn into and then used like any texture: a 2D target or a cube map of
// six faces (program faces 0 +x, 1 -x, 2 +y, 3 -y, 4 -z, 5 +z). The OpenGL device stores the
// images upside down in v; shared drawing code flips them back (RenderTexturesFlipped).
class RenderTexture : public SharedHandle<RenderTexture, RenderTextureRecord> {
public:
    static constexpr int32_t FaceCount = 6;

    // X8R8G8B8 colour (or its OpenGL match) with a depth buffer; a cube is square. False, with the
    // handle empty, on any refusal.
    bool Create(int32_t width, int32_t height, bool cube);
    void Unload() { Release(); }
    // Draws into the target from now on, over the viewport (the whole target when null). On a cube
    // the face is selected; a second Begin before End only selects the next face. With
    // setProjection a left-handed perspective of 90 degrees and aspect 1 for a cube, 45 degrees and
    // aspect height / width otherwise.
    bool Begin(bool setProjection, float nearPlane, float farPlane, const Viewport* viewport, int32_t face);
    // Draws into the screen again; projection and viewport are left to the caller.
    void End();
    // Uses the colour texture on the stage; nothing while the target is drawn into; an empty handle
    // clears the stage.
    void BindTexture(uint32_t stage) const;
    int32_t Width() const { return record ? record->width : 0; }
    int32_t Height() const { return record ? record->height : 0; }

    // The view from the position along the face's axis, in the device's orientation for its cube
    // faces; a face outside 0..5 gives all zeros.
    static Matrix4 CubeFaceView(int32_t face, Vec3 position);
    static void ReleaseDeviceObject(RenderTextureRecord& record);
};

namespace RenderTargets {

// Program face 4 (-z) is the devices' face 5 and program face 5 (+z) their face 4.
int32_t DeviceFace(int32_t face);
// The projection of RenderTexture::Begin in the device's layout: s = 1 / tan(fov / 2), element 0
// aspect x s, 5 s, 10 far / (far - near), 11 1, 14 -near x far / (far - near), the rest 0.
void BuildProjection(float fieldOfView, float aspect, float nearPlane, float farPlane, float out[16]);
// BuildProjection for a target: 90 degrees and aspect 1 for a cube, else 45 degrees and aspect
// height / width of the rectangle drawn into; then set as the projection.
void SetTargetProjection(bool cube, const Viewport& rectangle, float nearPlane, float farPlane);

// A row of the cube-face view tables: the axis looked along, the up vector, and the look-at's flags.
struct CubeFaceAxes {
    Vec3 axis;
    Vec3 up;
    bool flipSide;
    bool flipUp;
};
// Matrix4::LookAt from the position along the row; all zeros for a face outside 0..5.
Matrix4 FaceView(const CubeFaceAxes (&table)[RenderTexture::FaceCount], int32_t face, Vec3 position);

}  // namespace RenderTargets
