// Two wheeled vehicles: a light buggy and a heavier jeep. Forward is +X; the wheel bones
// FLWheel, FRWheel, BLWheel and BRWheel sit at the wheel centres with the axle along Y (the game
// spins them about Y and steers the front pair about Z); one bone per seat.
#include "content/Generators.h"
#include "content/models/MbmWriter.h"
#include "content/pictures/ModelTextures.h"

#include <string>
#include <vector>

namespace content {

namespace {

constexpr const char* Texture = "vehicles.png";
// Both the tyre's outer radius and the height of the wheel centres, so the wheels rest on z = 0
// whatever its value.
constexpr float WheelRadius = 0.55f;
constexpr float HalfWheelbase = 1.675f;

// Both lathes are centred on the origin along Y, so the wheel turns about its own middle. The hub
// is 0.4 long against the tyre's 0.36 and stands out 0.02 on each side.
MeshBuilder Wheel() {
    MeshBuilder m;
    m.Lathe({0.0f, -0.18f, 0.0f}, {0.0f, 0.36f, 0.0f},
            {{0.0f, 0.38f}, {0.05f, 0.5f}, {0.15f, WheelRadius}, {0.85f, WheelRadius}, {0.95f, 0.5f}, {1.0f, 0.38f}},
            16, Atlas::Leather);
    m.Lathe({0.0f, -0.2f, 0.0f}, {0.0f, 0.4f, 0.0f}, {{0.0f, 0.25f}, {0.5f, 0.3f}, {1.0f, 0.25f}}, 8, Atlas::Armour);
    return m;
}

// Box takes a centre and half extents. The cushion's top is at z = 0.01, close to the origin, and
// the backrest stands at the -X edge, so whoever sits here faces forward.
MeshBuilder Seat() {
    MeshBuilder m;
    m.Box({0.0f, 0.0f, -0.05f}, {0.25f, 0.22f, 0.06f}, Atlas::Fabric);
    m.Box({-0.24f, 0.0f, 0.25f}, {0.05f, 0.22f, 0.3f}, Atlas::Fabric);
    return m;
}

// Takes two end points, while Cylinder wants a start and an axis vector, hence b - a.
void Tube(MeshBuilder& m, V3 a, V3 b) { m.Cylinder(a, b - a, 0.05f, 8, Atlas::Fabric); }

MeshBuilder BuggyBody() {
    MeshBuilder m;
    m.Box({0.0f, 0.0f, 0.55f}, {1.9f, 0.6f, 0.18f}, Atlas::Armour);    // chassis
    m.Box({1.5f, 0.0f, 0.82f}, {0.55f, 0.55f, 0.12f}, Atlas::Armour);  // bonnet
    m.Box({-1.65f, 0.0f, 0.85f}, {0.3f, 0.5f, 0.15f}, Atlas::Fabric);  // engine
    m.Box({2.1f, 0.0f, 0.5f}, {0.12f, 0.75f, 0.1f}, Atlas::Fabric);    // bumper
    m.Box({1.95f, 0.0f, 0.82f}, {0.03f, 0.45f, 0.04f}, Atlas::Stripe);
    for (float y : {-0.4f, 0.4f}) {
        m.Ellipsoid({2.02f, y, 0.78f}, {0.04f, 0.09f, 0.09f}, 10, 6, Atlas::Glass);  // headlights
        for (float x : {-HalfWheelbase, HalfWheelbase}) {
            // Reuses the headlights' y: 0.4 * 2.05 puts the mudguards at 0.82 on either side.
            // Their x follows HalfWheelbase, so they move with the wheels.
            m.Box({x, y * 2.05f, 0.95f}, {0.6f, 0.16f, 0.04f}, Atlas::Armour);  // mudguards
        }
    }
    // Roll cage over the seats.
    const V3 corners[4] = {{0.7f, -0.55f, 0.7f}, {0.7f, 0.55f, 0.7f}, {-1.0f, -0.55f, 0.7f}, {-1.0f, 0.55f, 0.7f}};
    // Same order as corners: front right, front left, rear right, rear left. The loop joins equal
    // indices into posts, and the four bars below pick their ends by index, so reorder both arrays
    // together.
    const V3 tops[4] = {{0.3f, -0.5f, 1.9f}, {0.3f, 0.5f, 1.9f}, {-0.9f, -0.5f, 1.9f}, {-0.9f, 0.5f, 1.9f}};
    for (int i = 0; i < 4; ++i) {
        Tube(m, corners[i], tops[i]);
    }
    Tube(m, tops[0], tops[1]);
    Tube(m, tops[2], tops[3]);
    Tube(m, tops[0], tops[2]);
    Tube(m, tops[1], tops[3]);
    // Stands in the plane of the front posts at mid-pane: they lean from x = 0.7 at z = 0.7 to x =
    // 0.3 at z = 1.9, which gives x = 0.55 at z = 1.15.
    m.Box({0.55f, 0.0f, 1.15f}, {0.02f, 0.5f, 0.25f}, Atlas::Glass);  // windscreen
    return m;
}

MeshBuilder JeepBody() {
    MeshBuilder m;
    m.Box({0.0f, 0.0f, 0.75f}, {2.2f, 0.95f, 0.3f}, Atlas::Armour);
    m.Box({1.45f, 0.0f, 1.12f}, {0.75f, 0.85f, 0.08f}, Atlas::Armour);
    m.Box({0.55f, 0.0f, 1.4f}, {0.04f, 0.85f, 0.35f}, Atlas::Glass);
    m.Box({-1.2f, 0.0f, 1.3f}, {0.95f, 0.95f, 0.25f}, Atlas::Armour);  // rear bed walls
    m.Box({2.28f, 0.0f, 0.6f}, {0.1f, 1.0f, 0.14f}, Atlas::Fabric);
    m.Box({-2.28f, 0.0f, 0.7f}, {0.1f, 0.9f, 0.12f}, Atlas::Fabric);
    // Half width 0.97 against the body's 0.95, so the stripe stands 0.02 proud of the sides
    // instead of sharing their plane.
    m.Box({0.0f, 0.0f, 1.08f}, {2.2f, 0.97f, 0.04f}, Atlas::Stripe);
    for (float y : {-0.65f, 0.65f}) {
        m.Ellipsoid({2.2f, y, 0.9f}, {0.05f, 0.12f, 0.12f}, 10, 6, Atlas::Glass);
    }
    // Mounted gun on a post over the rear bed.
    m.Cylinder({-1.2f, 0.0f, 1.55f}, {0.0f, 0.0f, 0.6f}, 0.07f, 8, Atlas::Fabric);
    // The post ends at z = 2.15 and this box begins at 2.12, so they overlap. Its front face at x
    // = -0.75 is where the barrel starts.
    m.Box({-1.05f, 0.0f, 2.22f}, {0.3f, 0.1f, 0.1f}, Atlas::Fabric);
    m.Cylinder({-0.75f, 0.0f, 2.24f}, {0.9f, 0.0f, 0.0f}, 0.04f, 8, Atlas::Fabric);
    return m;
}

struct SeatPlace {
    const char* name;
    V3 position;
};

// track is the distance from the centre line to a wheel, not from wheel to wheel: 1.1 sets the
// wheels 2.2 apart. Each part hangs on the "vehicle" bone under its own name, which is how the
// wheels and seats stay separately addressable.
void WriteVehicle(Output& output, const char* file, const MeshBuilder& body, float track,
                  const std::vector<SeatPlace>& seats) {
    MbmModel model;
    model.AddBone("vehicle", "", {});
    model.AddPart("Body", "vehicle", {}, {}, Texture, body);
    const MeshBuilder wheel = Wheel();
    // With +X forward and Z up, left is +Y, so the FL and BL wheels take +track. One symmetric
    // mesh serves all four places.
    const struct {
        const char* name;
        V3 position;
    } wheels[] = {{"FLWheel", {HalfWheelbase, track, WheelRadius}},
                  {"FRWheel", {HalfWheelbase, -track, WheelRadius}},
                  {"BLWheel", {-HalfWheelbase, track, WheelRadius}},
                  {"BRWheel", {-HalfWheelbase, -track, WheelRadius}}};
    for (const auto& w : wheels) {
        model.AddPart(w.name, "vehicle", w.position, {}, Texture, wheel);
    }
    const MeshBuilder seat = Seat();
    for (const SeatPlace& place : seats) {
        model.AddPart(place.name, "vehicle", place.position, {}, Texture, seat);
    }
    WriteModel(output, std::string("data\\models\\vehicles\\") + file, model);
}

}  // namespace

void GenerateVehicles(Output& output) {
    // The file name has to match Texture, which is the name the models carry.
    WriteAtlasTexture(output, "data\\models\\vehicles\\vehicles.png",
                      {{0.42f, 0.45f, 0.3f, 1.0f},
                       {0.14f, 0.14f, 0.14f, 1.0f},
                       {0.45f, 0.3f, 0.18f, 1.0f},
                       {0.6f, 0.8f, 0.9f, 1.0f},
                       {0.08f, 0.08f, 0.08f, 1.0f},
                       {0.95f, 0.7f, 0.1f, 1.0f}});
    // Seats are 0.44 wide, so at y = 0.3 and -0.3 they leave a gap of 0.16 between them.
    WriteVehicle(output, "buggy.mbm", BuggyBody(), 1.1f,
                 {{"Driver", {0.1f, 0.3f, 0.8f}}, {"Gunner", {-0.6f, -0.3f, 0.8f}}});
    // A track of 1.15 puts the hubs' inner ends at 1.15 - 0.2 = 0.95, exactly at the body's side.
    // A smaller track would sink the wheels into the body.
    WriteVehicle(
        output, "jeep.mbm", JeepBody(), 1.15f,
        {{"Driver", {0.1f, 0.45f, 1.1f}}, {"Passenger", {0.1f, -0.45f, 1.1f}}, {"Gunner", {-1.2f, 0.4f, 1.15f}}});
}

}  // namespace content
