// The sky domes, drawn around the camera without its translation: the background sphere
// (coloured by its shader from the height of each vertex) and the flatter cloud dome above it.
// Both meshes sit on the first bone under the root; texture coordinates map the ground plane so
// the cloud texture scrolls across the sky.
#include "content/Generators.h"
#include "content/models/MbmWriter.h"

#include <string>

namespace content {

namespace {

constexpr float BackgroundRadius = 500.0f;
constexpr float CloudRadius = 450.0f;
constexpr float CloudHeight = 140.0f;

// Texture coordinates from x and y, repeating `tiles` times across the dome.
void PlanarMapping(MeshBuilder& mesh, float radius, float tiles) {
    for (Vertex& v : mesh.Vertices()) {
        v.u = (v.p.x / radius * 0.5f + 0.5f) * tiles;
        v.v = (v.p.y / radius * 0.5f + 0.5f) * tiles;
    }
}

void WriteDome(Output& output, const char* file, const char* texture, const MeshBuilder& mesh) {
    MbmModel model;
    model.AddBone("sky", "", {});
    model.AddPart("dome", "sky", {}, {}, texture, mesh);
    WriteModel(output, std::string("data\\models\\sky\\") + file, model);
}

}  // namespace

void GenerateSky(Output& output) {
    MeshBuilder background;
    background.Ellipsoid({}, {BackgroundRadius, BackgroundRadius, BackgroundRadius}, 24, 16, {});
    PlanarMapping(background, BackgroundRadius, 1.0f);
    WriteDome(output, "skyBG.mbm", "", background);

    // The cloud dome: the upper half of a flattened sphere, dipping a little below the horizon so
    // no gap shows at its rim.
    MeshBuilder clouds;
    clouds.Lathe({0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, CloudHeight + 20.0f},
                 {{0.0f, CloudRadius},
                  {0.15f, CloudRadius * 0.98f},
                  {0.4f, CloudRadius * 0.88f},
                  {0.7f, CloudRadius * 0.62f},
                  {0.9f, CloudRadius * 0.32f},
                  {1.0f, 0.0f}},
                 32, {});
    PlanarMapping(clouds, CloudRadius, 4.0f);
    WriteDome(output, "sky3.mbm", "simple.png", clouds);
}

}  // namespace content
