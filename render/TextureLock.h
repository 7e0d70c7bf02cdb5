#pragma once

#include <cstdint>

#include "render/Texture.h"

// A scoped lock of a texture's level 0. Locks take no RenderLock on the Direct3D device; the OpenGL
// device takes it around its copy and upload. Texel access works on 2D textures with 32-bit or
// 16-bit texels; coordinates outside the top level, or a lock that failed, read 0 and write nothing.
class TextureLock {
public:
    // Read-only when read and not write. A failed lock holds no data.
    TextureLock(const Texture& texture, bool read, bool write);
    ~TextureLock();
    TextureLock(const TextureLock&) = delete;
    TextureLock& operator=(const TextureLock&) = delete;

    // False when nothing is locked or the texture is a cube map.
    bool GetInfo(void*& data, int32_t& rowPitch, int32_t& slicePitch, int32_t& bitsPerTexel, int32_t& width,
                 int32_t& height, int32_t& depth) const;
    // False when the texture is no cube map, the face is outside 0..5 or was not locked. The OpenGL
    // device uploads the faces asked for here when a writing lock ends.
    bool GetFaceInfo(int32_t face, void*& data, int32_t& rowPitch, int32_t& bitsPerTexel, int32_t& width,
                     int32_t& height);

    struct Color {
        float r, g, b, a;
    };
    // The raw texel: 32 bits for a 32-bit texture, else 16 bits.
    uint32_t GetTexel(int32_t x, int32_t y) const;
    // From 0xAARRGGBB each byte / 255; from a 16-bit A4R4G4B4 texel each nibble / 15.
    Color GetTexelColor(int32_t x, int32_t y) const;
    // No sampling is offered: four zeros.
    Color SampleColor(float x, float y) const;
    void SetTexel(int32_t x, int32_t y, uint32_t value);
    // Each channel truncated to an integer, so a channel is full at 1.0 and empty below it.
    void SetTexelColor(int32_t x, int32_t y, Color color);

private:
    static constexpr int32_t FaceCount = 6;

    unsigned char* TexelAddress(int32_t x, int32_t y) const;  // null outside the top level
    void LockDevice(bool read, bool write);                   // the back end fills the fields below
    void UnlockDevice();

    Texture texture;  // keeps the record alive while locked
    unsigned char* data = nullptr;
    int32_t rowPitch = 0;
    int32_t slicePitch = 0;
    int32_t bitsPerTexel = 0;
    unsigned char* faceData[FaceCount] = {};  // cube maps: each face handed out, or null
    int32_t facePitch = 0;
    bool faceMarked[FaceCount] = {};
    void* lockedObject = nullptr;  // the back end's locked surface, if it keeps one
    bool writing = false;
};
