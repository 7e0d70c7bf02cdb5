// Weapons (one per weapon kind) and projectiles (one per projectile kind, plus the grenade
// pickup). Weapons hold their grip at the origin with the barrel along +X and the muzzle at
// (1, 0, 0.25); their mesh is on the root, which is what the game's collision weighs.
#include "content/Generators.h"
#include "content/models/MbmWriter.h"
#include "content/pictures/ModelTextures.h"
#include "content/pictures/Painting.h"
#include "content/pictures/Png.h"

#include <algorithm>

#include <string>

namespace content {

namespace {

constexpr const char* WeaponTexture = "weapons.png";
constexpr const char* ProjectileTexture = "projectiles.png";
// Height of the barrel axis for the guns. The sword and the flag lie along z = 0 instead.
constexpr float MuzzleHeight = 0.25f;

// The grip box spans z from -0.15 to 0.11, so the origin, where the weapon is held, lies inside
// it.
void Grip(MeshBuilder& m) {
    m.Box({-0.02f, 0.0f, -0.02f}, {0.05f, 0.035f, 0.13f}, Atlas::Leather);
    m.Box({0.04f, 0.0f, 0.06f}, {0.04f, 0.01f, 0.02f}, Atlas::Fabric);  // trigger guard
}

// The length is worked out from the start so that the muzzle lands on x = 1: from 0.45 gives a
// barrel 0.55 long. from must stay below 1.
void Barrel(MeshBuilder& m, float from, float radius) {
    m.Cylinder({from, 0.0f, MuzzleHeight}, {1.0f - from, 0.0f, 0.0f}, radius, 10, Atlas::Fabric);
}

MeshBuilder Blaster() {
    MeshBuilder m;
    Grip(m);
    m.Box({0.2f, 0.0f, 0.2f}, {0.3f, 0.06f, 0.08f}, Atlas::Armour);
    // Begins at x = 0.5, the front face of the body box (0.2 + 0.3), and ends at 1.0. The widest
    // ring, at 0.9 of the length, is at x = 0.95.
    m.Lathe({0.5f, 0.0f, MuzzleHeight}, {0.5f, 0.0f, 0.0f},
            {{0.0f, 0.05f}, {0.8f, 0.04f}, {0.9f, 0.06f}, {1.0f, 0.05f}}, 10, Atlas::Armour);
    m.Box({0.3f, 0.0f, 0.31f}, {0.08f, 0.02f, 0.03f}, Atlas::Glass);
    m.Box({0.55f, 0.0f, 0.14f}, {0.12f, 0.04f, 0.03f}, Atlas::Stripe);
    return m;
}

MeshBuilder MachineGun() {
    MeshBuilder m;
    Grip(m);
    // The rear face, at 0.15 - 0.3 = -0.15, meets the front of the stock, at -0.32 + 0.17. Move or
    // resize one and the other must follow.
    m.Box({0.15f, 0.0f, 0.22f}, {0.3f, 0.07f, 0.1f}, Atlas::Armour);
    m.Box({-0.32f, 0.0f, 0.18f}, {0.17f, 0.04f, 0.08f}, Atlas::Skin);  // stock
    Barrel(m, 0.45f, 0.03f);
    // A wider sleeve over the first 0.3 of the barrel, which leaves the last 0.25 before the
    // muzzle bare.
    m.Lathe({0.45f, 0.0f, MuzzleHeight}, {0.3f, 0.0f, 0.0f}, {{0.0f, 0.055f}, {1.0f, 0.05f}}, 12, Atlas::Fabric);
    m.Ellipsoid({0.12f, -0.02f, 0.06f}, {0.1f, 0.06f, 0.1f}, 12, 6, Atlas::Stripe);  // ammunition drum
    m.Box({0.2f, 0.0f, 0.36f}, {0.1f, 0.015f, 0.03f}, Atlas::Fabric);                // sight
    return m;
}

MeshBuilder RocketLauncher() {
    MeshBuilder m;
    Grip(m);
    // The tube reaches back past the grip to x = -0.55, and its length of 1.55 brings the front to
    // x = 1.
    m.Lathe({-0.55f, 0.0f, MuzzleHeight}, {1.55f, 0.0f, 0.0f},
            {{0.0f, 0.11f}, {0.06f, 0.09f}, {0.9f, 0.09f}, {0.94f, 0.1f}, {1.0f, 0.1f}}, 14, Atlas::Armour);
    m.Box({0.1f, 0.1f, 0.38f}, {0.08f, 0.03f, 0.05f}, Atlas::Fabric);
    m.Box({0.14f, 0.1f, 0.38f}, {0.01f, 0.025f, 0.035f}, Atlas::Glass);
    // Radius 0.095 over a tube of 0.09: the band has to be slightly wider or the tube would hide
    // it.
    m.Lathe({0.3f, 0.0f, MuzzleHeight}, {0.1f, 0.0f, 0.0f}, {{0.0f, 0.095f}, {1.0f, 0.095f}}, 14, Atlas::Stripe);
    return m;
}

MeshBuilder FlameThrower() {
    MeshBuilder m;
    Grip(m);
    m.Box({0.12f, 0.0f, 0.22f}, {0.22f, 0.05f, 0.07f}, Atlas::Armour);
    Barrel(m, 0.34f, 0.025f);
    m.Lathe({0.85f, 0.0f, MuzzleHeight}, {0.15f, 0.0f, 0.0f}, {{0.0f, 0.03f}, {1.0f, 0.05f}}, 10, Atlas::Fabric);
    // Radius 0 at both ends closes the canister. It hangs from z = 0.16 down to z = 0.
    m.Lathe({-0.25f, 0.0f, 0.08f}, {0.6f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.1f, 0.08f}, {0.9f, 0.08f}, {1.0f, 0.0f}}, 12,
            Atlas::Stripe);                                                          // fuel canister
    // The top, at z = 0.23, runs into the nozzle, whose underside here is near z = 0.21, so no gap
    // shows.
    m.Cylinder({0.93f, 0.0f, 0.18f}, {0.0f, 0.0f, 0.05f}, 0.012f, 6, Atlas::Glass);  // pilot light
    return m;
}

MeshBuilder Sword() {
    MeshBuilder m;
    m.Cylinder({-0.16f, 0.0f, 0.0f}, {0.26f, 0.0f, 0.0f}, 0.03f, 8, Atlas::Leather);
    m.Ellipsoid({-0.18f, 0.0f, 0.0f}, {0.04f, 0.04f, 0.04f}, 8, 5, Atlas::Armour);
    m.Box({0.11f, 0.0f, 0.0f}, {0.02f, 0.14f, 0.04f}, Atlas::Armour);
    m.Box({0.5f, 0.0f, 0.0f}, {0.37f, 0.008f, 0.045f}, Atlas::Glass);
    m.Lathe({0.87f, 0.0f, 0.0f}, {0.13f, 0.0f, 0.0f}, {{0.0f, 0.045f}, {1.0f, 0.0f}}, 4, Atlas::Glass);
    return m;
}

MeshBuilder GrenadeLauncher() {
    MeshBuilder m;
    Grip(m);
    m.Box({0.05f, 0.0f, 0.2f}, {0.2f, 0.05f, 0.08f}, Atlas::Armour);
    m.Box({-0.32f, 0.0f, 0.15f}, {0.15f, 0.035f, 0.07f}, Atlas::Skin);
    // Six sides give the drum flat faces. Its axis is 0.03 below the barrel's, so the barrel
    // leaves it above the middle, starting at x = 0.44 where the drum ends.
    m.Lathe({0.2f, 0.0f, MuzzleHeight - 0.03f}, {0.24f, 0.0f, 0.0f}, {{0.0f, 0.1f}, {1.0f, 0.1f}}, 6, Atlas::Fabric);
    m.Lathe({0.44f, 0.0f, MuzzleHeight}, {0.56f, 0.0f, 0.0f}, {{0.0f, 0.06f}, {0.9f, 0.06f}, {1.0f, 0.07f}}, 12,
            Atlas::Armour);
    // Its top, at 0.25 - 0.08 + 0.02 = 0.19, just touches the underside of the barrel (0.25 -
    // 0.06).
    m.Box({0.6f, 0.0f, MuzzleHeight - 0.08f}, {0.12f, 0.02f, 0.02f}, Atlas::Stripe);
    return m;
}

MeshBuilder Flag() {
    MeshBuilder m;
    // The pole runs from -0.4 to 1.8, so unlike the guns and the sword it passes x = 1. The ball
    // at 1.82 covers its end.
    m.Cylinder({-0.4f, 0.0f, 0.0f}, {2.2f, 0.0f, 0.0f}, 0.03f, 8, Atlas::Skin);
    m.Ellipsoid({1.82f, 0.0f, 0.0f}, {0.06f, 0.06f, 0.06f}, 8, 5, Atlas::Armour);
    // The cloth hangs below the pole near its tip.
    m.Quad({1.0f, 0.0f, -0.02f}, {1.0f, 0.0f, -0.62f}, {1.75f, 0.0f, -0.55f}, {1.75f, 0.0f, -0.02f}, Atlas::Stripe,
           true);
    return m;
}

// The weapon's icon: its side view (x to the right, z up) filled in light grey, shaded by how
// much each triangle faces the viewer, on transparent black.
Image SideView(const MeshBuilder& geometry) {
    constexpr float Width = 128.0f;
    constexpr float Height = 64.0f;
    constexpr float Margin = 4.0f;
    // Start values far outside the models' size, so the first vertex replaces them. The mesh must
    // have some extent in both x and z, since both spans are divisors below.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const Vertex& v : geometry.Vertices()) {
        minX = std::min(minX, v.p.x);
        maxX = std::max(maxX, v.p.x);
        minZ = std::min(minZ, v.p.z);
        maxZ = std::max(maxZ, v.p.z);
    }
    // The smaller scale fits both ways without distortion. The flag is about 2.28 long and 0.68
    // high: 120 / 2.28 = 52.6 and 56 / 0.68 = 82.4, so 52.6 is used and the picture is about 36
    // pixels high, with 14 left above and below.
    const float scale = std::min((Width - 2 * Margin) / (maxX - minX), (Height - 2 * Margin) / (maxZ - minZ));
    const float left = (Width - (maxX - minX) * scale) * 0.5f;
    const float top = (Height - (maxZ - minZ) * scale) * 0.5f;
    auto screen = [&](V3 p) {
        // Image rows count downwards, so z is measured from maxZ to put the highest point at the
        // top.
        return std::pair<float, float>{left + (p.x - minX) * scale, top + (maxZ - p.z) * scale};
    };
    Image image(static_cast<int>(Width), static_cast<int>(Height));
    const auto& indices = geometry.Indices();
    const auto& vertices = geometry.Vertices();
    // Far side first, so the near side ends on top.
    std::vector<size_t> order;
    // Each entry is the index of a triangle's first corner. Writing the test as i + 2 < size
    // avoids the unsigned wrap that size - 2 would give for an empty list.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        order.push_back(i);
    }
    // The sum of the three y values orders triangles just as their mean would, so there is no need
    // to divide.
    auto depth = [&](size_t i) {
        return vertices[indices[i]].p.y + vertices[indices[i + 1]].p.y + vertices[indices[i + 2]].p.y;
    };
    // The viewer is on the -Y side, so larger y is farther away and is painted first. The stable
    // sort keeps triangles of equal depth in the order they were built, which makes the icon
    // repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth(a) > depth(b); });
    for (size_t i : order) {
        const V3 a = vertices[indices[i]].p;
        const V3 b = vertices[indices[i + 1]].p;
        const V3 c = vertices[indices[i + 2]].p;
        // The normal's direction comes from the corner order. It must point out of the solid, or
        // the light below would fall on the wrong side.
        const V3 n = Normalized(Cross(b - a, c - a));
        // A face turned to the viewer gets 0.55 + 0.35 = 0.90, one facing up 0.70 and one facing
        // away 0.55. The highest mix is about 0.93, so even the blue channel, raised by 1.05,
        // stays under 1.
        const float light = 0.55f + 0.35f * std::max(0.0f, -n.y) + 0.15f * std::max(0.0f, n.z);
        const auto [ax, ay] = screen(a);
        const auto [bx, by] = screen(b);
        const auto [cx, cy] = screen(c);
        image.FillTriangle(ax, ay, bx, by, cx, cy, Visible({light, light, light * 1.05f, 1.0f}));
    }
    return image;
}

// The empty parent name puts the part on the root. The name builds both paths: "mg" gives
// weapon_mg.mbm and icon_mg.png. The icon is drawn from the same geometry, so it follows any
// change to the model.
void WriteWeapon(Output& output, const char* name, const MeshBuilder& geometry) {
    MbmModel model;
    model.AddPart("weapon", "", {}, {}, WeaponTexture, geometry);
    WriteModel(output, std::string("data\\models\\weapons\\weapon_") + name + ".mbm", model);
    WritePng(output, std::string("data\\ui\\icon_") + name + ".png", SideView(geometry), 4);
}

// Projectiles fly along +X; their mesh hangs under a child of the root.
void WriteProjectile(Output& output, const char* file, const MeshBuilder& geometry) {
    MbmModel model;
    model.AddBone("projectile", "", {});
    model.AddPart("body", "projectile", {}, {}, ProjectileTexture, geometry);
    WriteModel(output, std::string("data\\models\\projectiles\\") + file, model);
}

MeshBuilder Rocket() {
    MeshBuilder m;
    // Centred on the origin, from x = -0.35 to 0.35, closing to a point at the nose.
    m.Lathe({-0.35f, 0.0f, 0.0f}, {0.7f, 0.0f, 0.0f},
            {{0.0f, 0.04f}, {0.05f, 0.055f}, {0.7f, 0.06f}, {0.85f, 0.05f}, {1.0f, 0.0f}}, 12, Atlas::Armour);
    m.Lathe({0.15f, 0.0f, 0.0f}, {0.06f, 0.0f, 0.0f}, {{0.0f, 0.061f}, {1.0f, 0.061f}}, 12, Atlas::Stripe);
    for (int fin = 0; fin < 4; ++fin) {
        const float a = 1.5707964f * static_cast<float>(fin);
        // Each fin is built upright in its own builder, because Transform is meant to turn this
        // fin alone and not the body already in m. The four copies sit at 0, 90, 180 and 270
        // degrees about the flight axis.
        MeshBuilder f;
        f.Box({-0.28f, 0.0f, 0.09f}, {0.07f, 0.005f, 0.04f}, Atlas::Fabric);
        f.Transform(M3::AxisAngle({1.0f, 0.0f, 0.0f}, a), {});
        m.Append(f);
    }
    return m;
}

MeshBuilder Bullet() {
    MeshBuilder m;
    m.Lathe({-0.06f, 0.0f, 0.0f}, {0.12f, 0.0f, 0.0f}, {{0.0f, 0.018f}, {0.6f, 0.018f}, {1.0f, 0.0f}}, 8,
            Atlas::Stripe);
    return m;
}

MeshBuilder Shell() {
    MeshBuilder m;
    m.Lathe({-0.09f, 0.0f, 0.0f}, {0.18f, 0.0f, 0.0f}, {{0.0f, 0.045f}, {0.6f, 0.045f}, {0.8f, 0.04f}, {1.0f, 0.0f}},
            10, Atlas::Armour);
    // A band 0.002 wider than the casing, covering the rear 0.05 of its 0.18 length.
    m.Lathe({-0.09f, 0.0f, 0.0f}, {0.05f, 0.0f, 0.0f}, {{0.0f, 0.047f}, {1.0f, 0.047f}}, 10, Atlas::Stripe);
    return m;
}

MeshBuilder Grenade() {
    MeshBuilder m;
    m.Ellipsoid({0.0f, 0.0f, 0.0f}, {0.08f, 0.08f, 0.1f}, 12, 8, Atlas::Armour);
    // The neck starts at z = 0.08, inside the body, whose top is at 0.1, so the two join without a
    // gap.
    m.Cylinder({0.0f, 0.0f, 0.08f}, {0.0f, 0.0f, 0.05f}, 0.03f, 8, Atlas::Fabric);
    m.Box({0.04f, 0.0f, 0.05f}, {0.02f, 0.012f, 0.07f}, Atlas::Fabric);
    m.Lathe({-0.04f, 0.0f, 0.12f}, {0.0f, 0.0f, 0.01f}, {{0.0f, 0.03f}, {1.0f, 0.03f}}, 10, Atlas::Stripe);
    return m;
}

// Stretched by 1.6 along X, the direction of flight: a radius of 0.06 gives a half length of
// 0.096.
MeshBuilder Blob(float radius, const UvRect& uv) {
    MeshBuilder m;
    m.Ellipsoid({}, {radius * 1.6f, radius, radius}, 10, 6, uv);
    return m;
}

MeshBuilder ThrowingBlade() {
    MeshBuilder m;
    // A short, wide lathe with six sides makes a flat hexagonal plate, 0.02 thick, lying in the XY
    // plane.
    m.Lathe({0.0f, 0.0f, -0.01f}, {0.0f, 0.0f, 0.02f}, {{0.0f, 0.12f}, {1.0f, 0.12f}}, 6, Atlas::Glass);
    return m;
}

}  // namespace

void GenerateWeapons(Output& output) {
    // Must be written under the name in WeaponTexture, which each weapon model refers to.
    WriteAtlasTexture(output, "data\\models\\weapons\\weapons.png",
                      {{0.32f, 0.34f, 0.36f, 1.0f},
                       {0.12f, 0.12f, 0.13f, 1.0f},
                       {0.45f, 0.3f, 0.18f, 1.0f},
                       {0.75f, 0.85f, 0.95f, 1.0f},
                       {0.15f, 0.12f, 0.1f, 1.0f},
                       {0.95f, 0.75f, 0.1f, 1.0f}});
    WriteWeapon(output, "blaster", Blaster());
    WriteWeapon(output, "mg", MachineGun());
    WriteWeapon(output, "rl", RocketLauncher());
    WriteWeapon(output, "ft", FlameThrower());
    WriteWeapon(output, "sword", Sword());
    WriteWeapon(output, "gl", GrenadeLauncher());
    WriteWeapon(output, "flag", Flag());
}

void GenerateProjectiles(Output& output) {
    WriteAtlasTexture(output, "data\\models\\projectiles\\projectiles.png",
                      {{0.4f, 0.42f, 0.35f, 1.0f},
                       {0.15f, 0.15f, 0.15f, 1.0f},
                       {0.5f, 0.4f, 0.3f, 1.0f},
                       {0.6f, 0.85f, 1.0f, 1.0f},
                       {0.2f, 0.2f, 0.2f, 1.0f},
                       {0.85f, 0.6f, 0.2f, 1.0f}});
    WriteProjectile(output, "proj_bolt.mbm", Blob(0.06f, Atlas::Glass));
    WriteProjectile(output, "proj_bullet.mbm", Bullet());
    WriteProjectile(output, "proj_rocket.mbm", Rocket());
    WriteProjectile(output, "proj_flame.mbm", Blob(0.1f, Atlas::Stripe));
    WriteProjectile(output, "proj_blade.mbm", ThrowingBlade());
    WriteProjectile(output, "proj_shell.mbm", Shell());
    WriteProjectile(output, "proj_spark.mbm", Blob(0.04f, Atlas::Glass));
    WriteProjectile(output, "proj_grenade.mbm", Grenade());
    // The pickup has the same shape as the thrown grenade, so an edit to Grenade changes both
    // files.
    WriteProjectile(output, "grenade.mbm", Grenade());
}

}  // namespace content
