#include "scene/CameraPair.h"
#include "scene/GameCamera.h"
#include "scene/SceneRenderer.h"
#include "scene/ViewProjection.h"
#include "tests/scene/FramePictures_host.h"
#include "tests/scene/GameFolder_host.h"
#include "units/Soldier.h"
#include "world/World.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kCellWidth = 160;
constexpr int kCellHeight = 220;
constexpr int kTypes = 5;
constexpr int kTeams = 2;
constexpr PackedColor kBackground = 0xFF808080;
// Two soldiers are told apart when more of their cells' pixels than this are unlike (a weapon's worth).
constexpr std::size_t kTellApart = kCellWidth * kCellHeight / 100;

// Each soldier type of each side drawn alone by the scene renderer, in the same pose and light.
class SoldierSheetTest : public GameFolderTest {
protected:
    void SetUp() override { Enter(kCellWidth, kCellHeight); }

    // The view from behind the right shoulder of a soldier standing at the point, where his pack and
    // weapon show.
    static std::vector<uint8_t> DrawCell(SceneRenderer& renderer, Vec3 at) {
        CameraPair cameras;
        cameras.Get(0).SetPosition(at + Vec3{-2.6f, -2.9f, 1.6f}, true);
        cameras.Get(0).SetTarget(at + Vec3{0.0f, 0.0f, 1.05f}, true);
        cameras.Get(0).SetUp({0, 0, 1}, true);
        cameras.ApplyActive(nullptr);
        renderer.Update(0.0f);
        renderer.DrawPrePasses();
        SetViewportAndProjection(0, 0, kCellWidth, kCellHeight, 1, 2500);
        cameras.ApplyActive(nullptr);
        Graphics::Clear(kBackground, true, true, false);
        renderer.Draw(false, false, 0, false);
        return ReadFrame(kCellWidth, kCellHeight);
    }

    static std::size_t Unlike(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        std::size_t unlike = 0;
        for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
            int off = 0;
            for (std::size_t c = 0; c < 3; ++c) off = std::max(off, std::abs(a[i + c] - b[i + c]));
            unlike += off > 24;
        }
        return unlike;
    }
};

TEST_F(SoldierSheetTest, EveryTypeAndSideLooksItsOwn) {
    // KEXO_SOLDIER_SHEET=<file.png> writes the cells side by side, the types in columns and the sides
    // in rows.
    const char* sheetPath = std::getenv("KEXO_SOLDIER_SHEET");
    // Every soldier in one world, far enough apart that each cell shows one.
    constexpr float apart = 40.0f;
    World world{nullptr};
    SceneRenderer renderer(&world);
    world.renderer = &renderer;
    for (int team = 0; team < kTeams; ++team) {
        for (int type = 0; type < kTypes; ++type) {
            const float x = apart * static_cast<float>(team * kTypes + type);
            Soldier* soldier = world.CreateSoldier(type, team, {x, 0.0f, 0.0f}, 0.0f);
            ASSERT_NE(nullptr, soldier);
            // Posed as the world's update poses him: the weapon in his hands.
            soldier->Animate(0.0f);
        }
    }
    renderer.RebuildPoolsNow(PoolAll);
    const std::vector<uint8_t> empty = DrawCell(renderer, {-apart, 0.0f, 0.0f});
    std::vector<std::vector<uint8_t>> cells;
    for (int i = 0; i < kTeams * kTypes; ++i)
        cells.push_back(DrawCell(renderer, {apart * static_cast<float>(i), 0, 0}));
    renderer.StopThreads();
    world.Clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE("type " + std::to_string(i % kTypes) + ", side " + std::to_string(i / kTypes));
        EXPECT_GT(Unlike(cells[i], empty), kTellApart) << "nothing drawn";
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GT(Unlike(cells[i], cells[j]), kTellApart)
                << "looks like type " << j % kTypes << " of side " << j / kTypes;
        }
    }
    if (!sheetPath) return;
    const std::size_t rowBytes = static_cast<std::size_t>(kCellWidth) * 4;
    std::vector<uint8_t> sheet(cells.size() * cells[0].size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::size_t column = i % kTypes, row = i / kTypes;
        for (std::size_t y = 0; y < kCellHeight; ++y) {
            std::copy_n(&cells[i][y * rowBytes], rowBytes,
                        &sheet[((row * kCellHeight + y) * kTypes + column) * rowBytes]);
        }
    }
    EXPECT_TRUE(WritePng(sheetPath, kCellWidth * kTypes, kCellHeight * kTeams, sheet));
}

}  // namespace
