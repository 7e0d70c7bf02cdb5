// kexo-contact-sheet: draws every generated model through the game's own model loader and OpenGL
// back end (host stand-in context) into one labelled PNG grid, so the assets can be looked over
// at a glance; it fails when any model does not load. With "soldiers" it draws the five soldier
// types side by side instead, the player's side above and the enemy's below.
//   kexo-contact-sheet build/content/data sheet.png [soldiers]
#include "content/pictures/Image.h"
#include "content/pictures/TextPainter.h"
#include "content/tests/MbmCheck.h"
#include "core/Matrix4.h"
#include "model/BonePool.h"
#include "model/Model.h"
#include "render/Graphics.h"
#include "render/RenderStates.h"
#include "render/Setup.h"
#include "render/Texture.h"
#include "render/gl/GLHeaders.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int Cell = 256;

// One cell of the sheet: a model, and the enemy texture that replaces its own when there is one.
struct Entry {
    std::filesystem::path file;
    std::string label;
    std::string teamTexture;  // a game path
};

const char* const SoldierModels[] = {"heroMG", "heroRL", "heroFT", "heroGL", "heroSW"};
const char* const SoldierTextures[] = {"gun", "rocket", "flame", "grenade", "sword"};

struct Bounds {
    content::V3 low{1e9f, 1e9f, 1e9f};
    content::V3 high{-1e9f, -1e9f, -1e9f};
};

// Rest-pose bounds of a model in model space, from the generator's own reading of the file.
Bounds ModelBounds(const std::filesystem::path& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const content_tests::CheckedModel model = content_tests::CheckMbm(text);
    Bounds b;
    for (const content_tests::CheckedBone& bone : model.bones) {
        const content_tests::CheckedMesh* mesh = model.Mesh(bone.mesh);
        if (mesh == nullptr) {
            continue;
        }
        content::M3 rotation;
        content::V3 position;
        model.World(bone.name, rotation, position);
        for (const content_tests::CheckedChunk& chunk : mesh->chunks) {
            for (const auto& v : chunk.vertices) {
                const content::V3 p = rotation.Apply({v[0], v[1], v[2]}) + position;
                b.low = {std::min(b.low.x, p.x), std::min(b.low.y, p.y), std::min(b.low.z, p.z)};
                b.high = {std::max(b.high.x, p.x), std::max(b.high.y, p.y), std::max(b.high.z, p.z)};
            }
        }
    }
    return b;
}

// A left-handed perspective in the device layout (translation terms in 12 to 14, the
// perspective term in 11), as the game's projection builders make it.
void Perspective(float fovY, float aspect, float nearZ, float farZ, float m[16]) {
    std::fill(m, m + 16, 0.0f);
    const float ys = 1.0f / std::tan(fovY * 0.5f);
    m[0] = ys / aspect;
    m[5] = ys;
    m[10] = farZ / (farZ - nearZ);
    m[11] = 1.0f;
    m[14] = -nearZ * farZ / (farZ - nearZ);
}

std::string GamePath(const std::filesystem::path& dataFolder, const std::filesystem::path& file) {
    std::string path = "data\\" + std::filesystem::relative(file, dataFolder).string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Reads the drawn grid back, writes each model's file name under its picture and saves it.
bool WriteSheet(const char* path, const std::vector<Entry>& entries, int columns, int rows) {
    const int width = Cell * columns;
    const int height = Cell * rows;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    content::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // GL rows run bottom up.
        const unsigned char* row = &pixels[static_cast<size_t>(height - 1 - y) * width * 4];
        for (int x = 0; x < width; ++x) {
            image.Set(x, y, {row[x * 4] / 255.0f, row[x * 4 + 1] / 255.0f, row[x * 4 + 2] / 255.0f, 1.0f});
        }
    }
    content::TextPainter text(content::SansBoldFont);
    for (size_t i = 0; i < entries.size(); ++i) {
        const float x = static_cast<float>(static_cast<int>(i) % columns * Cell) + 6.0f;
        const float y = static_cast<float>(static_cast<int>(i) / columns * Cell + Cell) - 8.0f;
        text.Draw(image, entries[i].label, 14, x, y, {0.9f, 0.9f, 0.8f, 1.0f});
    }
    const std::vector<std::uint8_t> bytes = image.Bytes(3);
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&png, path, 0, bytes.data(), 0, nullptr) != 0;
}

// Every model under the folder, in name order.
std::vector<Entry> AllModels(const std::filesystem::path& dataFolder) {
    std::vector<Entry> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".mbm") {
            entries.push_back({entry.path(), entry.path().filename().string(), ""});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.file < b.file; });
    return entries;
}

// The soldier types with their own textures, then again with the enemy's.
std::vector<Entry> SoldierTeams(const std::filesystem::path& dataFolder) {
    std::vector<Entry> entries;
    for (const bool enemy : {false, true}) {
        for (std::size_t i = 0; i < std::size(SoldierModels); ++i) {
            const std::string model = SoldierModels[i];
            entries.push_back(
                {dataFolder / "models" / "characters" / (model + ".mbm"), model + (enemy ? " enemy" : " player"),
                 enemy ? std::string("data\\models\\characters\\") + SoldierTextures[i] + "_evil.png" : std::string()});
        }
    }
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    const bool soldiers = argc == 4 && std::string(argv[3]) == "soldiers";
    if (argc != 3 && !soldiers) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER SHEET.png [soldiers]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dataFolder = std::filesystem::absolute(argv[1]);
    const std::filesystem::path sheet = std::filesystem::absolute(argv[2]);
    const std::vector<Entry> entries = soldiers ? SoldierTeams(dataFolder) : AllModels(dataFolder);
    const int columns = soldiers ? static_cast<int>(std::size(SoldierModels)) : 8;
    if (entries.empty()) {
        std::fprintf(stderr, "no models under %s\n", argv[1]);
        return 1;
    }
    // The game opens "data\\..." from its working folder: work beside the sheet, in a folder whose
    // data\ leads to the generated tree and which takes the loader's gen\ caches.
    const std::filesystem::path work = sheet.parent_path() / "contact-sheet-work";
    std::filesystem::create_directories(work);
    std::filesystem::remove(work / "data");
    std::filesystem::create_directory_symlink(dataFolder, work / "data");
    std::filesystem::current_path(work);

    const int rows = static_cast<int>((entries.size() + columns - 1) / columns);
    Setup setup{};
    setup.colour32 = true;
    setup.width = static_cast<uint32_t>(Cell * columns);
    setup.height = static_cast<uint32_t>(Cell * rows);
    if (!Graphics::CreateDevice(nullptr, &setup)) {
        std::fprintf(stderr, "no OpenGL device\n");
        return 1;
    }
    BonePool::Create();
    Graphics::Clear(0xFF302820, true, true, false);
    Graphics::SetCullMode(CullMode::None);
    Graphics::SetRenderFlag(RenderFlag::DepthTest, true);

    // Three-quarter views from a little above: models from the front left, soldiers from the back
    // right, where they carry their gear.
    const content::V3 viewFrom = soldiers ? content::V3{-1.0f, -0.9f, 0.5f} : content::V3{1.0f, 0.8f, 0.6f};
    int failed = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // Viewport rectangles count from the top left, as on the Direct3D device.
        Graphics::SetViewportRect(column * Cell, row * Cell, Cell, Cell);
        const Bounds b = ModelBounds(entries[i].file);
        const content::V3 centre = (b.low + b.high) * 0.5f;
        const float radius = std::max(0.01f, content::Length(b.high - b.low) * 0.5f);
        const content::V3 eye = centre + content::Normalized(viewFrom) * (radius * 2.6f);
        Graphics::SetViewMatrix(
            Matrix4::LookAt({eye.x, eye.y, eye.z}, {centre.x, centre.y, centre.z}, {0.0f, 0.0f, 1.0f}, false, false));
        float projection[16];
        Perspective(0.8f, 1.0f, radius * 0.1f, radius * 10.0f, projection);
        Graphics::SetProjectionMatrix(projection);
        Model model;
        if (!model.Load(GamePath(dataFolder, entries[i].file), false, true, true)) {
            std::fprintf(stderr, "%s does not load\n", entries[i].file.string().c_str());
            ++failed;
            continue;
        }
        Texture team;
        if (!entries[i].teamTexture.empty()) {
            const std::string own = entries[i].teamTexture.substr(entries[i].teamTexture.rfind('\\') + 1);
            if (!team.Load(entries[i].teamTexture, TextureKind::AsStored, true, true) ||
                !model.SwapTexture(own.substr(0, own.rfind("_evil")) + "_good.png", team)) {
                std::fprintf(stderr, "%s has no team texture\n", entries[i].label.c_str());
                ++failed;
            }
        }
        model.Draw(true);
        model.Release();
    }
    Graphics::EndScene();
    const bool written = WriteSheet(sheet.string().c_str(), entries, columns, rows);
    Model::ClearCache();
    Graphics::ReleaseDevice();
    std::printf("%zu models drawn into %s\n", entries.size() - static_cast<size_t>(failed), sheet.string().c_str());
    // A model that the game cannot load fails the run, so the sheet doubles as a load test.
    return written && failed == 0 ? 0 : 1;
}
