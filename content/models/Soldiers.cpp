// The five soldier bodies (machine gun, rocket, flame, grenade and sword soldiers) on the
// eleven-bone skeleton, with their team textures: green armour for the player's side ("_good"), red
// for the enemy ("_evil"), and a stripe in the soldier type's colour. Each type carries its own gear
// so that its outline alone tells it apart.
#include "content/Generators.h"
#include "content/models/MbmWriter.h"
#include "content/models/SoldierRig.h"
#include "content/pictures/ModelTextures.h"

#include <map>
#include <string>

namespace content {

namespace {

// One row drives a whole soldier type. The model and texture names are independent: heroMG gives
// heroMG.mbm, but gun_good.png and gun_evil.png.
struct SoldierKind {
    const char* model;
    const char* texture;  // base name: <texture>_good.png and <texture>_evil.png
    Colour typeColour;
    int gear;  // on the back: 0 ammo box, 1 rocket pack, 2 fuel tanks, 3 pouches, 4 sword and crested helmet
};

constexpr SoldierKind Kinds[] = {
    {"heroMG", "gun", {1.0f, 1.0f, 0.1f, 1.0f}, 0},     {"heroRL", "rocket", {1.0f, 0.1f, 0.1f, 1.0f}, 1},
    {"heroFT", "flame", {1.0f, 0.5f, 0.1f, 1.0f}, 2},   {"heroGL", "grenade", {0.1f, 0.1f, 1.0f, 1.0f}, 3},
    {"heroSW", "sword", {0.75f, 0.2f, 0.95f, 1.0f}, 4},
};

// Must equal the gear number in the heroSW row, which is written there as a plain 4. It selects
// both the blade on the back and the helmet crest.
constexpr int SwordGear = 4;

using Parts = std::map<std::string, MeshBuilder>;

// Each part is modelled in model space at rest and belongs to one bone.
Parts BuildParts(int gear) {
    // The keys must match the bone names in SoldierRig exactly. BuildSoldier looks parts up with
    // operator[], so a misspelt key would quietly give that bone an empty mesh. References into a
    // std::map stay valid while further parts are inserted.
    Parts parts;
    MeshBuilder& hip = parts["Hip"];
    hip.Ellipsoid({0.0f, 0.0f, 1.2f}, {0.16f, 0.21f, 0.13f}, 14, 8, Atlas::Fabric);
    hip.Lathe({0.0f, 0.0f, 1.25f}, {0.0f, 0.0f, 0.07f}, {{0.0f, 0.2f}, {1.0f, 0.2f}}, 14, Atlas::Leather);

    MeshBuilder& chest = parts["Chest"];
    chest.Ellipsoid({0.0f, 0.0f, 1.72f}, {0.19f, 0.25f, 0.3f}, 16, 10, Atlas::Fabric);
    chest.Box({0.1f, 0.0f, 1.78f}, {0.1f, 0.19f, 0.17f}, Atlas::Armour);
    chest.Box({0.12f, 0.0f, 1.6f}, {0.06f, 0.12f, 0.03f}, Atlas::Stripe);
    chest.Ellipsoid({0.0f, -0.3f, 1.97f}, {0.13f, 0.12f, 0.08f}, 12, 6, Atlas::Armour);
    chest.Ellipsoid({0.0f, 0.3f, 1.97f}, {0.13f, 0.12f, 0.08f}, 12, 6, Atlas::Armour);
    chest.Cylinder({0.0f, 0.0f, 1.96f}, {0.0f, 0.0f, 0.14f}, 0.07f, 10, Atlas::Fabric);
    // The soldier faces +X, so gear with negative x sits on the back. Any number without its own
    // case gets the pouches and the small pack.
    switch (gear) {
    case 0: chest.Box({-0.24f, 0.0f, 1.72f}, {0.08f, 0.16f, 0.16f}, Atlas::Leather); break;
    case 1:
        chest.Box({-0.25f, 0.0f, 1.76f}, {0.1f, 0.18f, 0.22f}, Atlas::Armour);
        // The cones stand on the pack, whose top is at 1.76 + 0.22 = 1.98.
        chest.Cone({-0.25f, -0.09f, 1.98f}, {0.0f, 0.0f, 0.12f}, 0.05f, 8, Atlas::Stripe);
        chest.Cone({-0.25f, 0.09f, 1.98f}, {0.0f, 0.0f, 0.12f}, 0.05f, 8, Atlas::Stripe);
        break;
    case 2:
        // Starting and ending at radius 0 gives tapered ends without flat caps. With radius 0.08
        // at y = -0.09 and 0.09, the tanks stay 0.02 apart.
        chest.Lathe({-0.26f, -0.09f, 1.45f}, {0.0f, 0.0f, 0.5f},
                    {{0.0f, 0.0f}, {0.08f, 0.08f}, {0.92f, 0.08f}, {1.0f, 0.0f}}, 12, Atlas::Stripe);
        chest.Lathe({-0.26f, 0.09f, 1.45f}, {0.0f, 0.0f, 0.5f},
                    {{0.0f, 0.0f}, {0.08f, 0.08f}, {0.92f, 0.08f}, {1.0f, 0.0f}}, 12, Atlas::Stripe);
        break;
    case SwordGear:
        // A long blade slung across the back, its hilt over the left shoulder.
        chest.Cylinder({-0.24f, -0.2f, 1.3f}, {0.0f, 0.34f, 0.8f}, 0.035f, 8, Atlas::Leather);
        // The hilt begins where the blade ends: (-0.24, -0.2 + 0.34, 1.3 + 0.8) = (-0.24, 0.14,
        // 2.1). The guard is centred on the same point, so the three must move together.
        chest.Cylinder({-0.24f, 0.14f, 2.1f}, {0.0f, 0.07f, 0.17f}, 0.03f, 8, Atlas::Stripe);
        chest.Box({-0.24f, 0.14f, 2.1f}, {0.03f, 0.11f, 0.03f}, Atlas::Armour);
        break;
    default:
        for (float y : {-0.15f, 0.0f, 0.15f}) {
            chest.Box({0.14f, y, 1.5f}, {0.05f, 0.05f, 0.06f}, Atlas::Leather);
        }
        chest.Box({-0.22f, 0.0f, 1.7f}, {0.07f, 0.15f, 0.14f}, Atlas::Fabric);
        break;
    }

    MeshBuilder& head = parts["Head"];
    head.Ellipsoid({0.02f, 0.0f, 2.2f}, {0.13f, 0.12f, 0.14f}, 14, 8, Atlas::Skin);
    head.Lathe({-0.01f, 0.0f, 2.2f}, {0.0f, 0.0f, 0.17f}, {{0.0f, 0.17f}, {0.45f, 0.16f}, {0.8f, 0.12f}, {1.0f, 0.0f}},
               16, Atlas::Armour);
    head.Box({0.12f, 0.0f, 2.22f}, {0.04f, 0.1f, 0.035f}, Atlas::Glass);
    if (gear == SwordGear) {
        // The crest starts at z = 2.36, just inside the helmet top at 2.37, so no gap shows.
        head.Box({-0.02f, 0.0f, 2.42f}, {0.16f, 0.025f, 0.06f}, Atlas::Stripe);
    }

    for (const char side : {'R', 'L'}) {
        // The side offsets here and for the legs repeat the y of the joints in SoldierRig;
        // changing one without the other would make limbs swing around a point outside themselves.
        const float y = side == 'R' ? -0.3f : 0.3f;
        MeshBuilder& upperArm = parts[std::string(1, side) + "UpperArm"];
        // The axis points down, so fraction 0 is the shoulder and 1 the elbow, at 1.95 - 0.43 =
        // 1.52.
        upperArm.Lathe({0.0f, y, 1.95f}, {0.0f, 0.0f, -0.43f}, {{0.0f, 0.08f}, {0.7f, 0.07f}, {1.0f, 0.065f}}, 10,
                       Atlas::Fabric);
        MeshBuilder& lowerArm = parts[std::string(1, side) + "LowerArm"];
        // Centred on the elbow joint, so it covers the bend however the forearm turns.
        lowerArm.Ellipsoid({0.0f, y, 1.52f}, {0.07f, 0.07f, 0.07f}, 10, 6, Atlas::Fabric);
        lowerArm.Lathe({0.0f, y, 1.52f}, {0.34f, 0.0f, 0.0f}, {{0.0f, 0.065f}, {1.0f, 0.055f}}, 10, Atlas::Fabric);
        lowerArm.Lathe({0.1f, y, 1.52f}, {0.18f, 0.0f, 0.0f}, {{0.0f, 0.07f}, {1.0f, 0.065f}}, 10, Atlas::Armour);
        // The hand sits 0.4 along the forearm, the point where the rig expects a held weapon.
        lowerArm.Ellipsoid({0.4f, y, 1.52f}, {0.075f, 0.055f, 0.065f}, 10, 6, Atlas::Leather);

        const float legY = side == 'R' ? -0.13f : 0.13f;
        MeshBuilder& upperLeg = parts[std::string(1, side) + "UpperLeg"];
        upperLeg.Lathe({0.0f, legY, 1.18f}, {0.0f, 0.0f, -0.56f}, {{0.0f, 0.1f}, {0.5f, 0.095f}, {1.0f, 0.075f}}, 12,
                       Atlas::Fabric);
        upperLeg.Ellipsoid({0.07f, legY, 0.65f}, {0.06f, 0.075f, 0.08f}, 10, 6, Atlas::Armour);
        MeshBuilder& lowerLeg = parts[std::string(1, side) + "LowerLeg"];
        lowerLeg.Lathe({0.0f, legY, 0.62f}, {0.0f, 0.0f, -0.3f}, {{0.0f, 0.075f}, {1.0f, 0.065f}}, 10, Atlas::Fabric);
        lowerLeg.Lathe({0.0f, legY, 0.34f}, {0.0f, 0.0f, -0.24f}, {{0.0f, 0.075f}, {1.0f, 0.08f}}, 10, Atlas::Leather);
        // The sole is at z = 0, the ground level of the rig, and the box reaches further forward
        // than back to form the toes.
        lowerLeg.Box({0.06f, legY, 0.06f}, {0.15f, 0.075f, 0.06f}, Atlas::Leather);
    }
    return parts;
}

// Converts parts from model space to bone space and chains the bones. The model names only the
// "_good" picture, although GenerateSoldiers writes one for each team.
MbmModel BuildSoldier(const SoldierKind& kind) {
    const std::string texture = std::string(kind.texture) + "_good.png";
    Parts parts = BuildParts(kind.gear);
    MbmModel model;
    // Added first, because the first bone is the root. It carries no mesh; the hip hangs from it.
    model.AddBone(SoldierRootName, "", {});
    for (const RigBone& bone : SoldierRig) {
        const M3 world = RigWorldRotation(bone.pose);
        V3 parentJoint;
        M3 parentRotation;
        RigParent(bone, parentJoint, parentRotation);
        // For a rotation the transpose is the inverse, so this takes model-space directions into
        // the parent's frame.
        const M3 toParent = parentRotation.Transposed();
        // Vertices go into the bone's own frame: v_local = W^T (v - joint).
        MeshBuilder geometry = parts[bone.name];
        // Two calls are needed because Transform rotates before it adds the offset, while here the
        // joint must be subtracted first. For RLowerArm, the hand at (0.4, -0.3, 1.52) becomes
        // (0.4, 0, 0) and then (0, -0.4, 0), along the bone's -Y.
        geometry.Transform(M3{}, -bone.joint);
        geometry.Transform(world.Transposed(), {});
        const std::string parent = bone.parent[0] == '\0' ? SoldierRootName : bone.parent;
        // Position and rotation are both relative to the parent. RLowerArm lies (0, 0, -0.41) from
        // its parent's joint in model space, which becomes (0, -0.41, 0) in the upper arm's frame.
        model.AddPart(bone.name, parent, toParent.Apply(bone.joint - parentJoint), toParent * world, texture, geometry);
    }
    return model;
}

}  // namespace

void GenerateSoldiers(Output& output) {
    const Colour good{0.25f, 0.55f, 0.25f, 1.0f};
    const Colour evil{0.62f, 0.16f, 0.14f, 1.0f};
    for (const SoldierKind& kind : Kinds) {
        WriteModel(output, std::string("data\\models\\characters\\") + kind.model + ".mbm", BuildSoldier(kind));
        for (int team = 0; team < 2; ++team) {
            // Only the first and last colours vary, by team and by soldier type. The order is the
            // one WriteAtlasTexture expects, so the team colour has to stay first and the stripe
            // last.
            AtlasColours colours{team == 0 ? good : evil,    {0.24f, 0.25f, 0.22f, 1.0f}, {0.86f, 0.68f, 0.55f, 1.0f},
                                 {0.3f, 0.75f, 0.95f, 1.0f}, {0.22f, 0.16f, 0.1f, 1.0f},  kind.typeColour};
            WriteAtlasTexture(output,
                              std::string("data\\models\\characters\\") + kind.texture +
                                  (team == 0 ? "_good" : "_evil") + ".png",
                              colours);
        }
    }
}

}  // namespace content
