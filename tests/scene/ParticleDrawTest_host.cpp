/*
 * Draws particle effects into a small off-screen picture and reads the pixels back to judge them.
 * The fixture creates the device, sets the camera and seeds the random numbers before it makes the
 * manager, then takes all of this down in reverse. Two tests only ask whether anything was lit;
 * the last compares a mixed scene with a stored picture, allowing for small differences.
 */
#include "core/MathConstants.h"
#include "core/Random.h"
#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "scene/ParticleManager.h"
#include "scene/ViewBasis.h"
#include "tests/SourceRoot.h"
#include "tests/render/gl/GLPixel_host.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The particle passes drawn by the OpenGL back end on the host's stand-in context, without a data
// folder: textures are missing, so every quad is drawn untextured in its vertex colour.
namespace {

// Width and height are equal, which suits the projection's aspect ratio of 1.
constexpr int Size = 64;

class ParticleDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = Size;
        setup.height = Size;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        Graphics::Clear(0xFF000000, true, true, false);
        const Vec3 eye = {-12, 0, 3};
        const Vec3 target = {0, 0, 0};
        Graphics::SetViewMatrix(Matrix4::LookAt(eye, target, {0, 0, 1}, false, false));
        Graphics::SetProjectionMatrix(Matrix4::Perspective(Pi / 4.0f, 1.0f, 1.0f, 100.0f).m);
        // Takes the same eye and target as the view matrix; the two are set separately and have to
        // agree.
        UpdateViewBasis(eye, target);
        SeedGameRandom(99);
        manager = std::make_unique<ParticleManager>();
        manager->Update(0.0f);
    }
    void TearDown() override {
        // The manager goes first, while the device it was created on still exists.
        manager.reset();
        UpdateViewBasis({0, 0, 0}, {1, 0, 0});
        Graphics::ForgetBoundBuffers();
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }

    static std::vector<uint32_t> ReadBack() {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) pixels.push_back(PixelAt(x, y));
        return pixels;
    }
    static int Lit(const std::vector<uint32_t>& pixels) {
        int lit = 0;
        // The alpha byte is masked out because the cleared background, 0xFF000000, has full alpha
        // and would count as lit.
        for (uint32_t pixel : pixels) lit += (pixel & 0x00FFFFFF) != 0 ? 1 : 0;
        return lit;
    }

    std::unique_ptr<ParticleManager> manager;
};

// The reference picture as 0xAABBGGRR pixels, top row first; empty when it cannot be read.
std::vector<uint32_t> ReadReference(const std::string& path) {
    png_image image{};
    // libpng refuses an image whose version is not set, and the rest of the structure has to start
    // as zero.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGBA;
    // The width and height are known only once the header has been read above.
    std::vector<uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

void WriteReference(const std::string& path, const std::vector<uint32_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = Size;
    image.height = Size;
    image.format = PNG_FORMAT_RGBA;
    png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
}

int ChannelDifference(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The casts come before the subtraction, as unsigned values would wrap: 0x10 against 0x15
        // has to give -5, and so a difference of 5.
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        largest = std::max(largest, std::abs(d));
    }
    return largest;
}

TEST_F(ParticleDraw, ASphereWithoutItsModelIsSkippedAndTheOtherPassesStillDraw) {
    manager->AddExplosionSphere({0, 0, 0});
    // The smoke is there to light pixels, which shows that drawing carries on after the sphere.
    manager->AddSmoke({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 1.0f);
    manager->Draw();
    EXPECT_GT(Lit(ReadBack()), 0);
    EXPECT_TRUE(Graphics::GetRenderFlag(RenderFlag::DepthWrite));  // put back as it was
}

TEST_F(ParticleDraw, AStreakIsHiddenWithinTenUnitsOfTheGun) {
    // Close enough for the thin streak to cover whole pixels.
    Graphics::SetViewMatrix(Matrix4::LookAt({-2, 0, 0}, {0, 0, 0}, {0, 0, 1}, false, false));
    // The view basis has to follow the new camera as well, here two units from the origin.
    UpdateViewBasis({-2, 0, 0}, {0, 0, 0});
    auto* tracer = static_cast<TracerEffect*>(manager->Spawn(EffectKind::Tracer, EffectParams{}));
    ASSERT_NE(tracer, nullptr);
    Particle* streak = tracer->Emit({0, 0, 100});
    manager->Update(0.2f);  // the flash runs out
    manager->Update(0.2f);  // and is gone
    // A remaining flash would light pixels itself and spoil the case that expects a black picture.
    ASSERT_TRUE(tracer->liveFlashes.empty());
    struct Case {
        Vec3 gun;
        bool drawn;
    };
    // The streak is put at the origin, so the gun's z is the distance between them; 9.9 and 10.1
    // lie on either side of the limit.
    for (const Case& c : {Case{{0, 0, 9.9f}, false}, Case{{0, 0, 10.1f}, true}}) {
        Graphics::Clear(0xFF000000, true, true, false);
        tracer->position = c.gun;
        streak->position = {0, 0, 0};
        manager->Draw();
        EXPECT_EQ(Lit(ReadBack()) > 0, c.drawn) << c.gun.z;
    }
}

TEST_F(ParticleDraw, TheTestSceneMatchesItsReferencePicture) {
    manager->AddSmoke({0, -3, 2}, {0, 0, 0}, {1, 0.2f, 0.2f}, 1.5f);
    manager->AddSmoke({0, 3, 2}, {0, 0, 0}, {0.2f, 1, 0.2f}, 1.5f);
    manager->AddGlow({0, 0, -1});
    manager->AddBolt({{0, 0, 3.5f}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {3, 0.5f, 0.5f}}, 5, {0.3f, 0.5f, 1}, 1, 1);
    EffectParams explosion;
    explosion.position = {30, 8, -4};
    explosion.variant = 0;
    manager->Spawn(EffectKind::Explosion, explosion);
    EffectParams impact;
    impact.position = {0, 0, -2};
    impact.direction = {1, 0, -1};
    impact.normal = {0, 0, 1};
    manager->Spawn(EffectKind::BulletImpact, impact);
    manager->Update(0.1f);
    manager->Draw();
    const std::vector<uint32_t> pixels = ReadBack();
    // More than 409 of the 4096 pixels have to be lit, so a nearly black picture cannot pass, even
    // against a reference just written from it.
    EXPECT_GT(Lit(pixels), Size * Size / 10);

    const std::string path = std::string(SourceRoot) + "/tests/scene/reference/particles.png";
    // With the variable set, the picture is stored first and then read back for the comparison
    // below.
    if (std::getenv("KEXO_WRITE_REFERENCE")) WriteReference(path, pixels);
    const std::vector<uint32_t> reference = ReadReference(path);
    // An unreadable reference comes back empty; stopping here keeps the loop from indexing past
    // its end.
    ASSERT_EQ(reference.size(), pixels.size()) << path;
    int differing = 0;
    // A pixel differs when a channel is off by more than 4, and up to 40 such pixels are accepted.
    for (std::size_t i = 0; i < pixels.size(); ++i) differing += ChannelDifference(pixels[i], reference[i]) > 4 ? 1 : 0;
    EXPECT_LE(differing, Size * Size / 100);
}

}  // namespace
