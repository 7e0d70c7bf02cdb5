#pragma once

#include "core/Vec3.h"

#include <cstdint>

// The DirectSound 8 operations the sound code uses, behind one small seam: the real device on
// Windows, an in-memory device on the host (HostSoundDevice.h). Objects are released by deleting
// them; a buffer handed out twice (a pooled buffer lent to an item) is deleted by its one owner.

// Buffer capability flags, with DirectSound's own values.
namespace SoundCaps {
constexpr uint32_t PrimaryBuffer = 0x1;
constexpr uint32_t Static = 0x2;
constexpr uint32_t LocSoftware = 0x8;
constexpr uint32_t Ctrl3D = 0x10;
constexpr uint32_t CtrlFrequency = 0x20;
constexpr uint32_t CtrlVolume = 0x80;
constexpr uint32_t GlobalFocus = 0x8000;
constexpr uint32_t GetCurrentPosition2 = 0x10000;
constexpr uint32_t Mute3DAtMaxDistance = 0x20000;
}  // namespace SoundCaps

// Volumes are hundredths of a decibel: 0 full, -10000 silent.
constexpr int SoundVolumeMin = -10000;

// A PCM format (WAVEFORMATEX without its extra bytes).
struct SoundFormat {
    uint16_t formatTag;  // 1 = PCM
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t avgBytesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
};
constexpr uint16_t SoundFormatPcm = 1;

// Makes a 16-bit PCM format; block align and byte rate follow from channels and rate.
SoundFormat MakePcmFormat(int channels, int samplesPerSecond);

enum class Sound3DAlgorithm { Default, HrtfLight, NoVirtualization };

// What a buffer is made from (DSBUFFERDESC). format is null for the primary buffer.
struct SoundBufferDesc {
    uint32_t size;   // 36, the size of the record DirectSound takes
    uint32_t flags;  // SoundCaps
    uint32_t bytes;
    const SoundFormat* format;
    Sound3DAlgorithm algorithm;
};
constexpr uint32_t SoundBufferDescSize = 36;

enum class Sound3DMode { Normal, HeadRelative, Disable };

// The 3D parameters of one buffer (DS3DBUFFER).
struct Sound3DParams {
    uint32_t size;  // 64
    Vec3 position;
    Vec3 velocity;
    uint32_t insideConeAngle;
    uint32_t outsideConeAngle;
    Vec3 coneOrientation;
    int32_t coneOutsideVolume;
    float minDistance;
    float maxDistance;
    Sound3DMode mode;
};

// The listener's parameters (DS3DLISTENER).
struct SoundListenerParams {
    uint32_t size;  // 64
    Vec3 position;
    Vec3 velocity;
    Vec3 front;
    Vec3 top;
    float distanceFactor;
    float rolloffFactor;
    float dopplerFactor;
};
constexpr uint32_t Sound3DRecordSize = 64;

// A locked byte range of a buffer: two pieces when the range wraps past the buffer's end.
struct LockedPieces {
    void* first = nullptr;
    uint32_t firstBytes = 0;
    void* second = nullptr;
    uint32_t secondBytes = 0;
};

// The 3D side of a buffer (IDirectSound3DBuffer). Deferred settings take effect at the
// listener's CommitDeferredSettings.
class Sound3DBuffer {
public:
    virtual ~Sound3DBuffer() = default;
    virtual bool GetAllParameters(Sound3DParams& params) = 0;
    virtual bool SetAllParameters(const Sound3DParams& params, bool deferred) = 0;
    virtual bool SetPosition(Vec3 position, bool deferred) = 0;
    virtual bool SetMode(Sound3DMode mode, bool deferred) = 0;
    virtual bool SetMinDistance(float distance, bool deferred) = 0;
    virtual bool SetMaxDistance(float distance, bool deferred) = 0;
};

// The 3D listener (IDirectSound3DListener).
class SoundListener {
public:
    virtual ~SoundListener() = default;
    virtual bool GetAllParameters(SoundListenerParams& params) = 0;
    virtual bool SetAllParameters(const SoundListenerParams& params, bool deferred) = 0;
    virtual bool SetPosition(Vec3 position, bool deferred) = 0;
    virtual bool SetOrientation(Vec3 front, Vec3 top, bool deferred) = 0;
    // Applies every deferred 3D setting of the listener and of all buffers.
    virtual bool CommitDeferredSettings() = 0;
};

// A primary or secondary buffer (IDirectSoundBuffer8). Positions and sizes are in bytes.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    virtual bool Play(bool looping) = 0;
    virtual bool Stop() = 0;
    virtual bool SetCurrentPosition(uint32_t position) = 0;
    virtual bool GetCurrentPosition(uint32_t& play, uint32_t& write) = 0;
    virtual bool SetVolume(int volume) = 0;
    virtual bool GetVolume(int& volume) = 0;
    // entireBuffer locks the whole buffer as the first piece, whatever offset and bytes say.
    virtual bool Lock(uint32_t offset, uint32_t bytes, bool entireBuffer, LockedPieces& pieces) = 0;
    virtual bool Unlock(const LockedPieces& pieces) = 0;
    // Primary buffer only: the mixer's output format.
    virtual bool SetFormat(const SoundFormat& format) = 0;
    // A new 3D interface on a buffer made with SoundCaps::Ctrl3D; null when the query fails.
    virtual Sound3DBuffer* Query3D() = 0;
    // Primary buffer made with SoundCaps::Ctrl3D only: the listener; null when the query fails.
    virtual SoundListener* QueryListener() = 0;
};

// The device (IDirectSound8).
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual bool SetCooperativeLevel(void* window) = 0;
    // A new buffer; null when it cannot be made.
    virtual SoundBuffer* CreateBuffer(const SoundBufferDesc& desc) = 0;
};

// The default device; null when there is none.
SoundDevice* CreateSoundDevice();
