#pragma once

#include "sound/SoundDevice.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

class HostSoundBuffer;

// The host's stand-in for DirectSound: buffers live in memory, and their play cursors move only
// when the test steps the device's clock with Advance. The mix of every playing buffer (volume
// applied, 3D placement ignored) can be captured to a 16-bit stereo 44100 Hz WAV file.
// CreateSoundDevice makes one; Instance() is the device alive now, or null.
class HostSoundDevice : public SoundDevice {
public:
    // Switches a test sets before the device acts; they stay set until changed.
    struct Faults {
        bool failCreate = false;          // CreateSoundDevice returns null
        bool failBufferCreation = false;  // every CreateBuffer returns null
        bool fail3DQueries = false;       // every Query3D returns null
    };
    static Faults faults;

    // The write cursor runs this many sample frames ahead of the play cursor of a playing buffer.
    static constexpr uint32_t WriteLeadFrames = 441;
    static constexpr uint32_t MixRate = 44100;

    HostSoundDevice();
    ~HostSoundDevice() override;
    static HostSoundDevice* Instance();

    bool SetCooperativeLevel(void* window) override;
    SoundBuffer* CreateBuffer(const SoundBufferDesc& desc) override;

    // Moves every playing buffer on by this many frames of the 44100 Hz mix.
    void Advance(uint32_t mixFrames);
    // Starts writing the mix to a WAV file; false when it cannot be created.
    bool StartCapture(const std::string& path);
    // Ends the capture and completes the WAV header; the destructor does it too.
    void StopCapture();

    // The live secondary buffers, in creation order (the primary buffers are not listed).
    std::vector<HostSoundBuffer*> Buffers();
    int CommitCount();
    // The listener's parameters in effect (committed) and as last set.
    SoundListenerParams CommittedListener();
    SoundListenerParams PendingListener();

private:
    friend class HostSoundBuffer;
    friend class HostSoundListener;
    friend class HostSound3DBuffer;
    void Register(HostSoundBuffer* buffer);
    void Unregister(HostSoundBuffer* buffer);
    void CommitAll();
    void WriteCaptureFrame(int left, int right);

    std::recursive_mutex mutex;  // guards everything here and in the buffers
    std::vector<HostSoundBuffer*> buffers;
    int commits = 0;
    SoundListenerParams committedListener{};
    SoundListenerParams pendingListener{};
    FILE* capture = nullptr;
    uint32_t capturedFrames = 0;
};

// One in-memory buffer. The accessors are for tests; they read under the device's lock.
class HostSoundBuffer : public SoundBuffer {
public:
    HostSoundBuffer(HostSoundDevice& device, const SoundBufferDesc& desc);
    ~HostSoundBuffer() override;

    bool Play(bool looping) override;
    bool Stop() override;
    bool SetCurrentPosition(uint32_t position) override;
    bool GetCurrentPosition(uint32_t& play, uint32_t& write) override;
    bool SetVolume(int volume) override;
    bool GetVolume(int& volume) override;
    bool Lock(uint32_t offset, uint32_t bytes, bool entireBuffer, LockedPieces& pieces) override;
    bool Unlock(const LockedPieces& pieces) override;
    bool SetFormat(const SoundFormat& format) override;
    Sound3DBuffer* Query3D() override;
    SoundListener* QueryListener() override;

    uint32_t Flags() const { return flags; }
    uint32_t Size() const { return static_cast<uint32_t>(data.size()); }
    SoundFormat Format() const { return format; }
    bool IsPlaying() { return Read(playing); }
    bool IsLooping() { return Read(looping); }
    int Volume() { return Read(volume); }
    // A copy of the bytes now in the buffer.
    std::vector<uint8_t> Bytes() { return Read(data); }
    // The 3D parameters in effect (committed) and as last set (pending until a commit).
    Sound3DParams Committed3D() { return Read(committed3D); }
    Sound3DParams Pending3D() { return Read(pending3D); }

private:
    friend class HostSoundDevice;
    friend class HostSound3DBuffer;
    // Moves the play cursor on by mixFrames of the mix, adding this buffer's samples to mix
    // (interleaved stereo, one pair per mix frame).
    void Advance(uint32_t mixFrames, std::vector<float>* mix);
    float SampleAt(uint32_t frame, int channel) const;
    template <typename T>
    T Read(const T& field) {
        std::lock_guard<std::recursive_mutex> guard(device.mutex);
        return field;
    }

    HostSoundDevice& device;
    uint32_t flags;
    SoundFormat format;
    std::vector<uint8_t> data;
    std::vector<uint8_t> lockedCopy;  // what Lock hands out; Unlock writes it back
    uint32_t lockedOffset = 0;
    bool locked = false;
    bool playing = false;
    bool looping = false;
    double cursorFrames = 0.0;  // play position in this buffer's frames, fractional
    int volume = 0;
    Sound3DParams committed3D{};
    Sound3DParams pending3D{};
};
