// Objects, debug shapes, effect spheres, the menu cube and the two logo models of the intro.
// Objects carry their mesh on the root (their collision root); models the game draws through
// the first bone under the root keep that layout.
#include "content/Generators.h"
#include "content/models/MbmWriter.h"
#include "content/pictures/ModelTextures.h"
#include "core/MathConstants.h"

#include <cmath>
#include <string>

namespace content {

namespace {

constexpr UvRect Whole{0.0f, 0.0f, 1.0f, 1.0f};

// Puts the mesh on a single bone with no parent, which makes that bone the root. The texture
// becomes a std::string, so a model without one passes an empty string, not null.
void WriteRootModel(Output& output, const std::string& gamePath, const char* texture, const MeshBuilder& mesh) {
    MbmModel model;
    model.AddPart("object", "", {}, {}, texture, mesh);
    WriteModel(output, gamePath, model);
}

// The ring's centre line lies in the XY plane around the Z axis, with `radius` measured to the
// middle of the tube. The grid repeats its first row and column so that texture coordinates reach
// 1 at both seams; 40 segments and 12 sides give 41 x 13 = 533 vertices.
MeshBuilder Torus(float radius, float tube, int segments, int sides, const UvRect& uv) {
    MeshBuilder m;
    for (int i = 0; i <= segments; ++i) {
        const float a = TwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const V3 centre{std::cos(a) * radius, std::sin(a) * radius, 0.0f};
        const V3 out{std::cos(a), std::sin(a), 0.0f};
        for (int j = 0; j <= sides; ++j) {
            const float b = TwoPi * static_cast<float>(j) / static_cast<float>(sides);
            // Already of unit length, as `out` and Z are perpendicular unit vectors, so it serves
            // both as the normal and as the direction from the centre line to the surface.
            const V3 n = out * std::cos(b) + V3{0.0f, 0.0f, std::sin(b)};
            m.AddVertex(
                {centre + n * tube, n, uv.U(static_cast<float>(i) / segments), uv.V(static_cast<float>(j) / sides)});
        }
    }
    const int stride = sides + 1;
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            // No starting offset is needed because the builder is new and the grid begins at
            // vertex 0.
            const auto at = [&](int s, int t) { return static_cast<std::uint16_t>(s * stride + t); };
            m.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            m.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return m;
}

MeshBuilder FlagBase() {
    MeshBuilder m;
    // Profile heights are fractions of the axis length, so the ring at 0.3 sits at z = 0.15. The
    // next two shapes start at 0.5, on top of this plinth.
    m.Lathe({}, {0.0f, 0.0f, 0.5f}, {{0.0f, 1.6f}, {0.3f, 1.5f}, {0.6f, 1.1f}, {1.0f, 1.0f}}, 24, Atlas::Armour);
    m.Lathe({0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.06f}, {{0.0f, 0.9f}, {1.0f, 0.9f}}, 24, Atlas::Stripe);
    m.Cylinder({0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.4f}, 0.15f, 10, Atlas::Fabric);
    return m;
}

MeshBuilder Crate() {
    MeshBuilder m;
    m.Box({0.0f, 0.0f, 0.6f}, {0.6f, 0.6f, 0.6f}, Atlas::Skin);
    for (float z : {0.08f, 1.12f}) {
        // The bands span z 0.02 to 0.14 and 1.06 to 1.18 and stand 0.02 out from the sides. No
        // band face shares a plane with a crate face, which would flicker when drawn.
        m.Box({0.0f, 0.0f, z}, {0.62f, 0.62f, 0.06f}, Atlas::Leather);
    }
    return m;
}

MeshBuilder Barrel() {
    MeshBuilder m;
    m.Lathe({}, {0.0f, 0.0f, 1.3f}, {{0.0f, 0.42f}, {0.5f, 0.47f}, {1.0f, 0.42f}}, 16, Atlas::Armour);
    for (float z : {0.25f, 1.05f}) {
        // The barrel's radius is between about 0.435 and 0.444 at these heights, so hoops of 0.46
        // stand slightly proud. A wider belly would need wider hoops.
        m.Lathe({0.0f, 0.0f, z}, {0.0f, 0.0f, 0.06f}, {{0.0f, 0.46f}, {1.0f, 0.46f}}, 16, Atlas::Stripe);
    }
    return m;
}

MeshBuilder Rock() {
    MeshBuilder m;
    m.Ellipsoid({0.0f, 0.0f, 0.6f}, {1.6f, 1.2f, 1.0f}, 10, 7, Atlas::Fabric);
    // A lumpy outline: push each vertex in or out by a fixed pattern of its direction.
    for (Vertex& v : m.Vertices()) {
        const V3 d = Normalized(v.p - V3{0.0f, 0.0f, 0.6f});
        // The factor stays between 0.82 and 1.18. It depends only on direction, so the doubled
        // vertices along the seam move together and no crack opens. Only positions change; the
        // normals remain those of the smooth ellipsoid.
        const float bump = 1.0f + 0.18f * std::sin(d.x * 5.0f + d.z * 3.0f) * std::cos(d.y * 4.0f);
        v.p = V3{0.0f, 0.0f, 0.6f} + (v.p - V3{0.0f, 0.0f, 0.6f}) * bump;
    }
    return m;
}

MeshBuilder Wall() {
    MeshBuilder m;
    m.Box({0.0f, 0.0f, 1.2f}, {3.0f, 0.4f, 1.2f}, Atlas::Armour);
    // The coping spans z 2.37 to 2.53, sinking 0.03 into the wall top at 2.4 and overhanging it by
    // 0.05 on each side.
    m.Box({0.0f, 0.0f, 2.45f}, {3.05f, 0.45f, 0.08f}, Atlas::Stripe);
    return m;
}

MeshBuilder Sphere(float radius, const UvRect& uv) {
    MeshBuilder m;
    m.Ellipsoid({}, {radius, radius, radius}, 20, 12, uv);
    return m;
}

// A grand piano on three legs, about three units long, keyboard facing -X.
MeshBuilder Piano() {
    MeshBuilder m;
    MeshBuilder body;
    body.Lathe({0.0f, 0.0f, 0.9f}, {0.0f, 0.0f, 0.35f}, {{0.0f, 1.0f}, {1.0f, 1.0f}}, 24, Atlas::Armour);
    // Scale works about the origin. The body is centred there in x and y, so it becomes an ellipse
    // in place, and the z factor of 1 keeps its height at 0.9 to 1.25.
    body.Scale({1.4f, 0.7f, 1.0f});
    m.Append(body);
    m.Box({-0.9f, 0.0f, 1.07f}, {0.5f, 0.7f, 0.175f}, Atlas::Armour);
    MeshBuilder lid;
    lid.Box({0.0f, 0.0f, 0.0f}, {1.3f, 0.66f, 0.02f}, Atlas::Armour);
    // The lid is modelled around the origin so that it tilts about its own middle before being
    // moved above the body.
    lid.Transform(M3::AxisAngle({1.0f, 0.0f, 0.0f}, -0.5f), {0.2f, 0.25f, 1.55f});
    m.Append(lid);
    // The prop runs down from under the lid to (0.2, 0.05, 1.25), the top of the body. Moving the
    // lid or the body means moving both ends.
    m.Cylinder({0.2f, 0.3f, 1.5f}, {0.0f, -0.25f, -0.25f}, 0.015f, 6, Atlas::Fabric);
    m.Box({-1.5f, 0.0f, 0.95f}, {0.15f, 0.68f, 0.04f}, Atlas::Glass);  // white keys
    for (int k = 0; k < 20; ++k) {
        // Leaving out 2, 6, 9, 13 and 16 groups the remaining 15 black keys in twos and threes, as
        // on a real keyboard.
        if (k % 7 == 2 || k % 7 == 6) {
            continue;
        }
        m.Box({-1.4f, -0.6f + 0.062f * static_cast<float>(k), 1.01f}, {0.07f, 0.018f, 0.025f}, Atlas::Fabric);
    }
    for (const V3 leg : {V3{-1.2f, 0.6f, 0.0f}, V3{-1.2f, -0.6f, 0.0f}, V3{1.0f, 0.0f, 0.0f}}) {
        // The legs end at z = 0.9, exactly where the body starts.
        m.Lathe(leg, {0.0f, 0.0f, 0.9f}, {{0.0f, 0.06f}, {0.2f, 0.05f}, {1.0f, 0.08f}}, 10, Atlas::Armour);
    }
    m.Box({-2.2f, 0.0f, 0.5f}, {0.2f, 0.5f, 0.05f}, Atlas::Leather);  // bench
    for (float y : {-0.4f, 0.4f}) {
        m.Box({-2.2f, y, 0.22f}, {0.15f, 0.04f, 0.23f}, Atlas::Armour);
    }
    return m;
}

// The second logo: a ring with a V inside, standing in the XZ plane and facing +Y.
MeshBuilder Emblem() {
    MeshBuilder m = Torus(3.0f, 0.45f, 40, 12, Atlas::Armour);
    // A quarter turn about X stands the ring up. It has to come before the strokes are appended,
    // or it would turn them too.
    m.Transform(M3::AxisAngle({1.0f, 0.0f, 0.0f}, 1.5707964f), {});
    for (float side : {-1.0f, 1.0f}) {
        MeshBuilder stroke;
        stroke.Box({}, {0.35f, 0.35f, 2.2f}, Atlas::Stripe);
        // Half a stroke reaches 2.2 * sin(0.42), about 0.9, sideways. With the centres at x = -0.9
        // and 0.9, the lower ends therefore meet near x = 0 and close the V.
        stroke.Transform(M3::AxisAngle({0.0f, 1.0f, 0.0f}, side * 0.42f), {side * 0.9f, 0.0f, 0.1f});
        m.Append(stroke);
    }
    return m;
}

// The editor's selection marker: a flat ring lying on the ground.
MeshBuilder SelectCircle() { return Torus(1.0f, 0.06f, 32, 6, Whole); }

}  // namespace

void GenerateMiscModels(Output& output) {
    // The colours are matched by position, so swapping two entries recolours different parts of
    // the models that share this picture.
    WriteAtlasTexture(output, "data\\models\\objects\\objects.png",
                      {{0.5f, 0.5f, 0.48f, 1.0f},
                       {0.4f, 0.38f, 0.36f, 1.0f},
                       {0.55f, 0.4f, 0.22f, 1.0f},
                       {0.6f, 0.8f, 0.9f, 1.0f},
                       {0.25f, 0.25f, 0.27f, 1.0f},
                       {0.9f, 0.75f, 0.15f, 1.0f}});
    // The texture is given without a folder because it is looked up beside the model.
    WriteRootModel(output, "data\\models\\objects\\flag_base.mbm", "objects.png", FlagBase());
    WriteRootModel(output, "data\\models\\objects\\crate.mbm", "objects.png", Crate());
    WriteRootModel(output, "data\\models\\objects\\barrel.mbm", "objects.png", Barrel());
    WriteRootModel(output, "data\\models\\objects\\rock.mbm", "objects.png", Rock());
    WriteRootModel(output, "data\\models\\objects\\wall.mbm", "objects.png", Wall());

    WriteAtlasTexture(output, "data\\models\\misc\\misc.png",
                      {{0.8f, 0.8f, 0.8f, 1.0f},
                       {0.5f, 0.5f, 0.5f, 1.0f},
                       {0.7f, 0.6f, 0.5f, 1.0f},
                       {0.6f, 0.8f, 1.0f, 1.0f},
                       {0.3f, 0.3f, 0.3f, 1.0f},
                       {1.0f, 0.3f, 0.2f, 1.0f}});
    MeshBuilder box;
    // Centred on the origin with sides of 1, unlike the crate, which stands on the ground.
    box.Box({}, {0.5f, 0.5f, 0.5f}, Atlas::Armour);
    WriteRootModel(output, "data\\models\\misc\\boxcol.mbm", "misc.png", box);

    WriteRootModel(output, "data\\particles\\sphere.mbm", "ball2.png", Sphere(1.0f, Whole));
    // The coordinates run from 0 to 2, so a repeating texture shows twice around the sphere and
    // twice from pole to pole.
    WriteRootModel(output, "data\\particles\\explosion.mbm", "flame.png", Sphere(1.0f, {0.0f, 0.0f, 2.0f, 2.0f}));

    WriteAtlasTexture(output, "data\\menu\\cuby.png",
                      {{0.2f, 0.35f, 0.6f, 1.0f},
                       {0.1f, 0.15f, 0.25f, 1.0f},
                       {0.6f, 0.6f, 0.7f, 1.0f},
                       {0.5f, 0.8f, 1.0f, 1.0f},
                       {0.15f, 0.2f, 0.3f, 1.0f},
                       {0.95f, 0.7f, 0.2f, 1.0f}});
    MeshBuilder cube;
    cube.Box({}, {1.0f, 1.0f, 1.0f}, Atlas::Armour);
    WriteRootModel(output, "data\\menu\\cuby.mbm", "cuby.png", cube);

    WriteAtlasTexture(output, "data\\models\\tazmerol\\piano.png",
                      {{0.05f, 0.05f, 0.06f, 1.0f},
                       {0.03f, 0.03f, 0.03f, 1.0f},
                       {0.5f, 0.35f, 0.2f, 1.0f},
                       {0.95f, 0.94f, 0.9f, 1.0f},
                       {0.35f, 0.1f, 0.1f, 1.0f},
                       {0.8f, 0.7f, 0.3f, 1.0f}});
    WriteRootModel(output, "data\\models\\tazmerol\\piano.mbm", "piano.png", Piano());
    WriteAtlasTexture(output, "data\\models\\tazmerol\\qv.png",
                      {{0.75f, 0.76f, 0.8f, 1.0f},
                       {0.3f, 0.3f, 0.32f, 1.0f},
                       {0.6f, 0.6f, 0.6f, 1.0f},
                       {0.8f, 0.9f, 1.0f, 1.0f},
                       {0.3f, 0.3f, 0.3f, 1.0f},
                       {0.85f, 0.7f, 0.3f, 1.0f}});
    WriteRootModel(output, "data\\models\\tazmerol\\qv.mbm", "qv.png", Emblem());

    // With no texture named, the coordinates from Whole are still stored, as every vertex has
    // them.
    WriteRootModel(output, "data\\level editor\\select_sphere.mbm", "", Sphere(1.0f, Whole));
    WriteRootModel(output, "data\\level editor\\select_circle.mbm", "", SelectCircle());
}

}  // namespace content
