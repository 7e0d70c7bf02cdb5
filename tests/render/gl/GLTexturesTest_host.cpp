/*
 * Writes small pictures and volume lists into a folder, loads them through Texture and compares
 * the texels OpenGL holds with the expected ones; other textures are created empty and filled
 * through TextureLock. A Texture is a counted handle on a TextureRecord, and handles that load the
 * same name share one record, so the tests follow the reference count as well as the GL object.
 * The read-back helpers first bind the texture, since GL reads from whatever is bound. GL objects
 * can be deleted on the context's thread alone: a last release on another thread waits for
 * GLContextQueue::Run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "core/DataFault.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/TextureLock.h"
#include "render/gl/GLResources.h"
#include "tests/render/PngFiles_host.h"
#include "tests/render/gl/GLTestDevice_host.h"

namespace {

// Answers for the active texture unit, so it is asked right after a Bind(0); 0 means that no
// texture is bound.
GLuint BoundTexture2D() {
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return static_cast<GLuint>(name);
}

// Level 0 of the texture bound on unit 0 as 32-bit words (B, G, R, A in memory).
std::vector<uint32_t> ReadBack(const Texture& texture, GLenum target = GL_TEXTURE_2D) {
    texture.Bind(0);
    std::vector<uint32_t> texels(static_cast<size_t>(texture.Width() * texture.Height() * texture.Depth()));
    // B comes first in memory, so on a little-endian host a word reads as 0xAARRGGBB: an opaque
    // 0x336699 is 0xFF336699.
    glGetTexImage(target, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

class GLTexturesTest : public GLDeviceTestBase {
protected:
    // gtest builds a new fixture object for each test, so this member is constructed anew every
    // time.
    PngFolder folder;
};

TEST_F(GLTexturesTest, ColourKeyAndThePowerOfTwoRule) {
    // The read-backs below show WriteRgb's pattern: a black first texel, then the given colour.
    // The black one is what the colour key acts on.
    ASSERT_TRUE(folder.WriteRgb("pic.png", 4, 2, 0x336699));
    ASSERT_TRUE(folder.WriteRgb("wide.png", 6, 4, 0x336699));
    Texture world, ui;
    ASSERT_TRUE(world.Load(folder.GamePath("pic.png"), TextureKind::RGB, false, true));
    EXPECT_EQ(world.GetRecord()->kind, TextureKind::RGB);
    EXPECT_EQ(ReadBack(world)[0], 0xFF000000u);  // opaque black stays
    EXPECT_EQ(ReadBack(world)[1], 0xFF336699u);

    // A different name (through another path spelling) loads its own record.
    ASSERT_TRUE(ui.LoadInterface(folder.GamePath("./pic.png")));
    // A texel can turn transparent only if the texture has an alpha channel, so the colour-keyed
    // load ends as RGBA.
    EXPECT_EQ(ui.GetRecord()->kind, TextureKind::RGBA);
    EXPECT_EQ(ui.Width(), 4);
    EXPECT_EQ(ui.Height(), 2);
    const std::vector<uint32_t> keyed = ReadBack(ui);
    EXPECT_EQ(keyed[0], 0u);  // opaque black became transparent
    EXPECT_EQ(keyed[7], 0xFF336699u);
    GLint wrap = 0;
    // Reads the texture that ReadBack(ui) left bound; a bind in between would make this ask about
    // another one.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);

    // A width of 6 is no power of two. The failed load also drops the picture world held before,
    // leaving the handle empty.
    EXPECT_FALSE(world.Load(folder.GamePath("wide.png"), TextureKind::RGB, false, true));
    EXPECT_TRUE(world.IsEmpty());
    EXPECT_FALSE(world.Load(folder.GamePath("missing.png"), TextureKind::RGB, false, true));
    // The file itself is fine and loaded above; it is the kind of 0 that is refused.
    EXPECT_FALSE(world.LoadFile(folder.GamePath("pic.png"), false, static_cast<TextureKind>(0), false, false));
    EXPECT_TRUE(world.IsEmpty());
}

TEST_F(GLTexturesTest, AGreyPictureLoadsAsAlphaFromItsIndices) {
    ASSERT_TRUE(folder.WriteGrey("grey.png", 4, 2, 10));
    Texture texture;
    ASSERT_TRUE(texture.Load(folder.GamePath("grey.png"), TextureKind::RGBA, false, false));
    // RGBA was asked for, but a grey picture decides its own kind and becomes a single alpha
    // channel.
    EXPECT_EQ(texture.GetRecord()->kind, TextureKind::Alpha);
    texture.Bind(0);
    std::vector<uint8_t> levels(8);
    // Rows of 4 one-byte texels already end on GL's default 4-byte alignment, so the 8 bytes
    // arrive without padding.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, levels.data());
    EXPECT_EQ(levels, (std::vector<uint8_t>{10, 11, 12, 13, 14, 15, 16, 17}));
}

TEST_F(GLTexturesTest, ANameIsOneSharedRecord) {
    ASSERT_TRUE(folder.WriteRgb("Shared.png", 2, 2, 0x00FF00));
    // The registry is shared by the whole program, so the test compares with the count it starts
    // from and not with zero.
    const size_t before = RegistryOf<TextureRecord>().Count();
    Texture first, second;
    ASSERT_TRUE(first.Load(folder.GamePath("Shared.png"), TextureKind::RGB, false, false));
    // The spelling differs only in letter case. Although kind and flags differ too, second must
    // join first's record and not make its own.
    std::string otherCase = folder.GamePath("sHARED.PNG");
    ASSERT_TRUE(second.Load(otherCase, TextureKind::RGBA, true, true));
    ASSERT_EQ(first.GetRecord(), second.GetRecord());
    EXPECT_EQ(first.GetRecord()->referenceCount, 2);
    EXPECT_EQ(RegistryOf<TextureRecord>().Count(), before + 1);
    ASSERT_TRUE(second.Load(otherCase, TextureKind::RGB, false, false));  // already held: unchanged
    // Loading again through a handle that already holds the record must not count twice, or the
    // later Unload would not be the last release.
    EXPECT_EQ(first.GetRecord()->referenceCount, 2);
    {
        // Copying a handle adds a reference and the end of the block takes it away: 2, 3, 2.
        const Texture copy = second;
        EXPECT_EQ(first.GetRecord()->referenceCount, 3);
    }
    EXPECT_EQ(first.GetRecord()->referenceCount, 2);

    first.Bind(0);
    // The GL name is noted now, because the handles that lead to it are about to be emptied.
    const GLuint objectName = BoundTexture2D();
    first.Release();
    EXPECT_TRUE(glIsTexture(objectName));
    EXPECT_EQ(ReadBack(second)[1], 0xFF00FF00u);
    // This is the last reference, let go on the context's thread, so the GL object is gone as soon
    // as the call returns.
    second.Unload();
    EXPECT_FALSE(glIsTexture(objectName));
    EXPECT_EQ(RegistryOf<TextureRecord>().Count(), before);
    // RenderLock is held while the registry is searched. With the last handle gone, the name must
    // no longer be found.
    ScopedLock lock(RenderLock);
    EXPECT_EQ(Texture::Find(otherCase), nullptr);
}

TEST_F(GLTexturesTest, CreatedTexturesAndTheirLocks) {
    Texture texture;
    // The refused calls in turn: a width of 100 is no power of two, a 64 by 32 cube face is not
    // square, a depth of 3 is no power of two, and AsStored is not accepted as the kind of a new
    // texture.
    EXPECT_FALSE(texture.Create(100, 64, TextureKind::RGBA, 1, false));
    EXPECT_FALSE(texture.Create(64, 32, TextureKind::CubeMap, 1, false));
    EXPECT_FALSE(texture.Create(64, 64, TextureKind::RGBA, 3, false));
    EXPECT_FALSE(texture.Create(64, 64, TextureKind::AsStored, 1, false));
    ASSERT_TRUE(texture.Create(128, 64, TextureKind::RGBA, 1, false));
    EXPECT_EQ(texture.GetName(), "");
    {
        // The block ends the lock before ReadBack, as the written texels are uploaded when the
        // lock goes.
        TextureLock lock(texture, false, true);
        void* data = nullptr;
        int32_t pitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
        ASSERT_TRUE(lock.GetInfo(data, pitch, slicePitch, bits, width, height, depth));
        // The pitch is in bytes: 128 texels of 4 bytes make 512.
        EXPECT_EQ(pitch, 512);
        EXPECT_EQ(bits, 32);
        EXPECT_EQ(width, 128);
        EXPECT_EQ(depth, 1);
        int32_t facePitch = 0;
        EXPECT_FALSE(lock.GetFaceInfo(0, data, facePitch, bits, width, height));  // not a cube
        // The half red is expected back as 00 in 0xFF00FFFF, while 1.0 becomes FF, so callers
        // cannot count on shades in between.
        lock.SetTexelColor(1, 0, {0.5f, 1.0f, 1.0f, 1.0f});
        lock.SetTexelColor(2, 0, {1.0f, 0.0f, 0.0f, 1.0f});
        // Columns run from 0 to 127. Unchecked, column 128 of row 0 would land on the first texel
        // of row 1.
        lock.SetTexel(128, 0, 0x12345678);  // outside: ignored
        EXPECT_EQ(lock.GetTexel(1, 0), 0xFF00FFFFu);
        EXPECT_EQ(lock.GetTexel(-1, 0), 0u);
        const TextureLock::Color red = lock.GetTexelColor(2, 0);
        EXPECT_FLOAT_EQ(red.r, 1.0f);
        EXPECT_FLOAT_EQ(red.g, 0.0f);
        EXPECT_FLOAT_EQ(red.a, 1.0f);
    }
    const std::vector<uint32_t> texels = ReadBack(texture);
    EXPECT_EQ(texels[1], 0xFF00FFFFu);
    EXPECT_EQ(texels[2], 0xFFFF0000u);

    Texture empty;
    // A lock may be made on an empty handle; it is GetInfo that reports there is nothing to write
    // to.
    TextureLock emptyLock(empty, true, false);
    void* data = nullptr;
    int32_t pitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
    EXPECT_FALSE(emptyLock.GetInfo(data, pitch, slicePitch, bits, width, height, depth));
}

TEST_F(GLTexturesTest, CubeFacesUploadWhereAsked) {
    Texture cube;
    ASSERT_TRUE(cube.Create(8, 8, TextureKind::CubeMap, 1, true));
    // Mipmaps were asked for in Create, but a cube map is made without them.
    EXPECT_FALSE(cube.GetRecord()->mipmaps);
    {
        TextureLock lock(cube, false, true);
        void* data = nullptr;
        int32_t pitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
        // A cube has no single block of texels, so GetInfo refuses it and the caller has to go
        // face by face, from 0 to 5.
        EXPECT_FALSE(lock.GetInfo(data, pitch, slicePitch, bits, width, height, depth));
        EXPECT_FALSE(lock.GetFaceInfo(6, data, pitch, bits, width, height));
        EXPECT_FALSE(lock.GetFaceInfo(-1, data, pitch, bits, width, height));
        ASSERT_TRUE(lock.GetFaceInfo(4, data, pitch, bits, width, height));
        EXPECT_EQ(pitch, 32);
        auto* texels = static_cast<uint32_t*>(data);
        // Written straight through the pointer, with no call that could tell the lock; the end of
        // the block has to upload the face.
        for (int i = 0; i < 64; ++i) texels[i] = 0xFF0000FFu;
    }
    cube.Bind(0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_CUBE_MAP));
    std::vector<uint32_t> face(64);
    // GL numbers the six face targets in a row from POSITIVE_X, so face 4 is POSITIVE_Z. Face 5
    // was not written and must still be zero, which rules out an upload to the wrong side.
    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + 4, 0, GL_BGRA, GL_UNSIGNED_BYTE, face.data());
    EXPECT_EQ(face[63], 0xFF0000FFu);
    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + 5, 0, GL_BGRA, GL_UNSIGNED_BYTE, face.data());
    EXPECT_EQ(face[0], 0u);
}

TEST_F(GLTexturesTest, VolumeListsOfGreyAndColourSlices) {
    // The slices start at 0, 40, 80 and 120, so a slice in the wrong place changes the values read
    // below.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(folder.WriteGrey("g" + std::to_string(i) + ".png", 32, 32, static_cast<uint8_t>(i * 40)));
    ASSERT_TRUE(folder.WriteRgb("c.png", 32, 32, 0xFFFFFF));
    // The list mixes both kinds of line end. Its depth of 4 shows that reading stops at the blank
    // line: c.png after it would be a fifth slice, and a coloured one.
    ASSERT_TRUE(folder.WriteText("grey.t3d", "g0.png\ng1.png\r\ng2.png\ng3.png\n\nc.png\n"));
    // These lists must all be refused: grey mixed with colour, three slices, which is no power of
    // two, a picture that does not exist, and no lines at all.
    ASSERT_TRUE(folder.WriteText("mixed.t3d", "g0.png\nc.png\n"));
    ASSERT_TRUE(folder.WriteText("three.t3d", "g0.png\ng1.png\ng2.png\n"));
    ASSERT_TRUE(folder.WriteText("gone.t3d", "g0.png\nnone.png\n"));
    ASSERT_TRUE(folder.WriteText("empty.t3d", ""));

    Texture volume;
    ASSERT_TRUE(volume.Load(folder.GamePath("grey.t3d"), TextureKind::RGBA, true, true));
    EXPECT_EQ(volume.GetRecord()->kind, TextureKind::Alpha);
    EXPECT_EQ(volume.Depth(), 4);
    EXPECT_EQ(volume.Width(), 32);
    EXPECT_EQ(volume.GetName(), folder.GamePath("grey.t3d"));
    volume.Bind(0);
    // Slices follow one another, 1024 bytes each, so 32 * 32 * 3 + 33 is slice 3, row 1, column 1.
    std::vector<uint8_t> alpha(32 * 32 * 4);
    glGetTexImage(GL_TEXTURE_3D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    EXPECT_EQ(alpha[0], 0);
    EXPECT_EQ(alpha[32 * 32 * 2 + 5], 85);    // slice 2: 80 + 5
    EXPECT_EQ(alpha[32 * 32 * 3 + 33], 153);  // slice 3: 120 + 33

    // Lets go of the last handle on grey.t3d. Otherwise LoadInterface below could be given the
    // record already held, without the list being judged again.
    volume.Release();
    Texture other;
    for (const char* list : {"mixed.t3d", "three.t3d", "gone.t3d", "empty.t3d", "missing.t3d"})
        EXPECT_FALSE(other.Load(folder.GamePath(list), TextureKind::RGBA, false, false)) << list;
    EXPECT_FALSE(other.LoadInterface(folder.GamePath("grey.t3d")));  // a colour key refuses volume lists
    EXPECT_TRUE(other.IsEmpty());
}

// Texels of the given level of the texture bound on unit 0 (B, G, R, A in memory).
std::vector<uint32_t> ReadLevel(const Texture& texture, GLint level) {
    texture.Bind(0);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint32_t> texels(static_cast<size_t>(width * height));
    // GL reports a width and height of 0 for a level that does not exist; the empty vector then
    // tells the caller so, and nothing is read.
    if (!texels.empty()) glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

TEST_F(GLTexturesTest, MipmapLevelsComeFromThePictureOnAnyThread) {
    ASSERT_TRUE(folder.WriteRgb("mip.png", 8, 8, 0x336699));
    for (const bool onWorker : {false, true}) {
        // The handle ends with the pass and takes the record along, so the second pass really
        // loads the file again on the worker.
        Texture texture;
        const auto load = [&] { return texture.Load(folder.GamePath("mip.png"), TextureKind::RGB, true, true); };
        bool loaded = false;
        if (onWorker) {
            std::thread worker([&] { loaded = load(); });
            // The worker writes loaded by reference, so it has to finish before the value is read
            // here.
            worker.join();
        } else {
            loaded = load();
        }
        ASSERT_TRUE(loaded) << onWorker;
        EXPECT_TRUE(texture.GetRecord()->mipmaps);
        // Level 1 averages two by two: the black first texel darkens only the first of them.
        const std::vector<uint32_t> half = ReadLevel(texture, 1);
        // The sides halve from 8 to 4, 2 and 1, so level 1 has 16 texels and level 3 has one.
        ASSERT_EQ(half.size(), 16u) << onWorker;
        EXPECT_NE(half[0], 0xFF336699u) << onWorker;
        EXPECT_EQ(half[1], 0xFF336699u) << onWorker;
        EXPECT_EQ(ReadLevel(texture, 3).size(), 1u) << onWorker;
    }
    // A texture made with mipmaps and never written has every level, all empty.
    Texture created;
    ASSERT_TRUE(created.Create(8, 8, TextureKind::RGBA, 1, true));
    EXPECT_EQ(ReadLevel(created, 3), std::vector<uint32_t>{0u});
}

// Every level of the 2D texture bound on unit 0, read in the given format of bytesPerTexel bytes.
std::vector<std::vector<uint8_t>> ReadLevels(GLenum format, int32_t bytesPerTexel) {
    std::vector<std::vector<uint8_t>> levels;
    // By default GL pads rows to 4 bytes. The 2 by 16 alpha texture would then need 62 bytes where
    // the vector has 32, and the read would run past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (GLint level = 0;; ++level) {
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        // The way out of the loop: the first level without a size ends the chain, so the result
        // has one entry for each level that exists.
        if (width == 0 || height == 0) return levels;
        levels.emplace_back(static_cast<size_t>(width * height * bytesPerTexel));
        glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, levels.back().data());
    }
}

// Compares the loaded mipmap chain byte for byte with the one the driver builds from the same
// level 0, so the rounding of the averages has to agree as well.
TEST_F(GLTexturesTest, MipmapLevelsAreTheDriversOwn) {
    struct Case {
        uint32_t pngFormat;
        TextureKind kind;
        GLenum internalFormat, readFormat;
        int32_t bytesPerTexel;
        uint32_t width, height;
        size_t levels;
    };
    // A chain has one level more than the times its longer side can be halved, and the shorter
    // side stops at 1. So 32 by 4 goes on as 16 by 2, 8 by 1, 4 by 1, 2 by 1 and 1 by 1: six
    // levels.
    const Case cases[] = {
        {PNG_FORMAT_RGBA, TextureKind::RGBA, GL_RGBA, GL_BGRA, 4, 16, 16, 5},
        {PNG_FORMAT_RGB, TextureKind::RGB, GL_RGB, GL_BGRA, 4, 32, 4, 6},
        {PNG_FORMAT_RGB | PNG_FORMAT_FLAG_COLORMAP, TextureKind::Alpha, GL_ALPHA, GL_ALPHA, 1, 2, 16, 5},
    };
    std::vector<uint8_t> greys;
    // A palette in which entry n is the grey n, n, n; it makes the indexed picture a grey one,
    // which loads as Alpha.
    for (int level = 0; level < 256; ++level) greys.insert(greys.end(), 3, static_cast<uint8_t>(level));
    uint32_t seed = 7;
    for (const Case& c : cases) {
        const bool indexed = (c.pngFormat & PNG_FORMAT_FLAG_COLORMAP) != 0;
        std::vector<uint8_t> bytes(c.width * c.height * (indexed ? 1 : PNG_IMAGE_PIXEL_SIZE(c.pngFormat)));
        // Pseudo-random bytes from a fixed seed, the same in every run. The top eight bits are
        // taken because the low bits of such a generator repeat after short periods.
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
        ASSERT_TRUE(
            folder.Write("noise.png", c.width, c.height, c.pngFormat, bytes, indexed ? greys : std::vector<uint8_t>()));
        // Declared inside the loop so that its record is gone before the next case loads another
        // noise.png under the same name.
        Texture loaded;
        ASSERT_TRUE(loaded.Load(folder.GamePath("noise.png"), TextureKind::RGBA, true, true));
        ASSERT_EQ(loaded.GetRecord()->kind, c.kind);
        loaded.Bind(0);
        const std::vector<std::vector<uint8_t>> levels = ReadLevels(c.readFormat, c.bytesPerTexel);

        // The driver makes the levels below from the same level 0.
        GLuint driver = 0;
        glGenTextures(1, &driver);
        glBindTexture(GL_TEXTURE_2D, driver);
        // Must be set before glTexImage2D: the driver builds the lower levels when level 0 is
        // specified.
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
        // ReadLevels packed its rows without padding, so they have to be unpacked the same way.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(c.internalFormat), static_cast<GLsizei>(c.width),
                     static_cast<GLsizei>(c.height), 0, c.readFormat, GL_UNSIGNED_BYTE, levels.at(0).data());
        // The driver's texture is still bound, so this ReadLevels reads its chain and not the
        // loaded one.
        EXPECT_EQ(levels, ReadLevels(c.readFormat, c.bytesPerTexel)) << c.width << " by " << c.height;
        EXPECT_EQ(levels.size(), c.levels);
        glDeleteTextures(1, &driver);
    }
}

TEST_F(GLTexturesTest, BindingAnEmptyHandleClearsTheStage) {
    Texture texture;
    ASSERT_TRUE(texture.Create(4, 4, TextureKind::RGB, 1, false));
    texture.Bind(0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_NE(BoundTexture2D(), 0u);
    // Binding an empty handle is not ignored: it turns texturing off, so the texture bound before
    // is not drawn by mistake.
    Texture().Bind(0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(BoundTexture2D(), 0u);
}

struct PictureSize {
    uint32_t width, height;
    bool loads;
};

// A picture wider or taller than the largest texture the cards take is left out before a pixel of it
// is decoded (a 32 KB file of 16384 by 16384 would take a gigabyte and seconds), and the error log
// names it.
TEST_F(GLTexturesTest, APictureLargerThanTheCardsTakeIsLeftOutBeforeItIsDecoded) {
    const uint32_t largest = LargestImageSide;
    // The limit itself is still allowed and twice the limit is not. Width and height are tried
    // separately, so a check on one side alone would fail.
    const PictureSize sizes[] = {{largest, 2, true},
                                 {2, largest, true},
                                 {largest * 2, 2, false},
                                 {2, largest * 2, false},
                                 {16384, 16384, false}};
    for (const PictureSize& size : sizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        SCOPED_TRACE(name);
        ASSERT_TRUE(folder.WriteOneBit(name, size.width, size.height));
        const long peakBefore = PeakMemoryKb();
        Texture texture;
        EXPECT_EQ(texture.Load(folder.GamePath(name), TextureKind::RGBA, true, true), size.loads);
        // The figures are in KB, so a load may raise the peak by less than 64 MB.
        EXPECT_LT(PeakMemoryKb() - peakBefore, 64 * 1024);
        const std::vector<std::string> reported = ReportedDataFaults();
        // The name carries the size, so a line about another picture does not match. It has to
        // hold both ways: a refused picture is reported and a loaded one is not.
        EXPECT_EQ(std::any_of(reported.begin(), reported.end(),
                              [&](const std::string& line) { return line.find(name) != std::string::npos; }),
                  !size.loads);
    }
}

TEST_F(GLTexturesTest, ALastReleaseOnAWorkerThreadWaitsForTheContextThread) {
    Texture texture;
    ASSERT_TRUE(texture.Create(4, 4, TextureKind::RGBA, 1, false));
    texture.Bind(0);
    // Taken while the texture is still bound, since the emptied handles can no longer lead to it.
    const GLuint name = BoundTexture2D();
    // The copy is the second reference; once texture lets go, the worker's release is the last
    // one.
    Texture workerCopy = texture;
    texture.Release();
    std::thread worker([&workerCopy] { workerCopy.Release(); });
    worker.join();
    EXPECT_TRUE(workerCopy.IsEmpty());
    EXPECT_TRUE(glIsTexture(name));  // the worker could not delete it
    // Carries out the waiting deletion on the thread that owns the context. The handle was empty
    // at once; the GL object goes only now.
    GLContextQueue::Run();
    EXPECT_FALSE(glIsTexture(name));
}

}  // namespace
