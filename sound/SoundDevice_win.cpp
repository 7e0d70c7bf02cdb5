/*
 * Implements the sound interfaces on DirectSound 8. CreateSoundDevice makes the device, the device
 * makes buffers, and a buffer hands out its 3D or listener wrapper through an interface query.
 * Settings are converted between the game's records and DirectSound's on the way, and a failed
 * HRESULT becomes false or a null pointer. A getter that fails leaves the caller's values as they
 * were. Deferred 3D settings wait until the listener wrapper commits them.
 */
#include "sound/SoundDevice.h"

#include <windows.h>
#include <mmsystem.h>

// Needs the wave format types of mmsystem.h.
#include <dsound.h>

// The sound seam over DirectSound 8. Every wrapper owns one interface reference and releases it
// when deleted.

static_assert(SoundCaps::PrimaryBuffer == DSBCAPS_PRIMARYBUFFER);
// The flags go to DirectSound without conversion, so a value that differs has to stop the build.
static_assert(SoundCaps::Static == DSBCAPS_STATIC);
static_assert(SoundCaps::LocSoftware == DSBCAPS_LOCSOFTWARE);
static_assert(SoundCaps::Ctrl3D == DSBCAPS_CTRL3D);
static_assert(SoundCaps::CtrlFrequency == DSBCAPS_CTRLFREQUENCY);
static_assert(SoundCaps::CtrlVolume == DSBCAPS_CTRLVOLUME);
static_assert(SoundCaps::GlobalFocus == DSBCAPS_GLOBALFOCUS);
static_assert(SoundCaps::GetCurrentPosition2 == DSBCAPS_GETCURRENTPOSITION2);
static_assert(SoundCaps::Mute3DAtMaxDistance == DSBCAPS_MUTE3DATMAXDISTANCE);
// Volumes pass in both directions unscaled, so both sides must have the same floor.
static_assert(SoundVolumeMin == DSBVOLUME_MIN);

namespace {

// Indexed by Sound3DMode, so the order must follow the enum: Normal 0, HeadRelative 1, Disable 2.
constexpr DWORD ModeTable[] = {DS3DMODE_NORMAL, DS3DMODE_HEADRELATIVE, DS3DMODE_DISABLE};
// Disable is the last mode, so its value plus one, 3, is the length the table must have.
static_assert(sizeof(ModeTable) / sizeof(ModeTable[0]) == static_cast<int>(Sound3DMode::Disable) + 1);

// An immediate setting makes DirectSound recalculate at once; deferring several and committing
// them together costs one recalculation.
DWORD Apply(bool deferred) { return deferred ? DS3D_DEFERRED : DS3D_IMMEDIATE; }

D3DVECTOR ToVector(Vec3 v) { return D3DVECTOR{v.x, v.y, v.z}; }
Vec3 FromVector(const D3DVECTOR& v) { return Vec3{v.x, v.y, v.z}; }

// The reverse of ModeTable, except that a value DirectSound does not define reads as Normal.
Sound3DMode FromMode(DWORD mode) {
    if (mode == DS3DMODE_HEADRELATIVE) return Sound3DMode::HeadRelative;
    if (mode == DS3DMODE_DISABLE) return Sound3DMode::Disable;
    return Sound3DMode::Normal;
}

WAVEFORMATEX ToWaveFormat(const SoundFormat& format) {
    WAVEFORMATEX wave{};
    wave.wFormatTag = format.formatTag;
    wave.nChannels = format.channels;
    wave.nSamplesPerSec = format.samplesPerSecond;
    wave.nAvgBytesPerSec = format.avgBytesPerSecond;
    wave.nBlockAlign = format.blockAlign;
    wave.wBitsPerSample = format.bitsPerSample;
    // Plain PCM has no extra format bytes after the structure.
    wave.cbSize = 0;
    return wave;
}

// Default gives GUID_NULL, which is also the value of DS3DALG_DEFAULT and leaves the choice to
// DirectSound.
GUID ToAlgorithm(Sound3DAlgorithm algorithm) {
    switch (algorithm) {
    case Sound3DAlgorithm::HrtfLight: return DS3DALG_HRTF_LIGHT;
    case Sound3DAlgorithm::NoVirtualization: return DS3DALG_NO_VIRTUALIZATION;
    case Sound3DAlgorithm::Default: break;
    }
    return GUID_NULL;
}

// Takes over the reference that Query3D obtained: the constructor adds none and the destructor
// releases it. There must be one wrapper for each reference, or it would be released twice.
class WinSound3DBuffer : public Sound3DBuffer {
public:
    explicit WinSound3DBuffer(IDirectSound3DBuffer* buffer) : buffer(buffer) {}
    ~WinSound3DBuffer() override { buffer->Release(); }

    bool GetAllParameters(Sound3DParams& params) override {
        DS3DBUFFER d{};
        // DirectSound refuses a record whose dwSize is not filled in, even when the record is only
        // to be read into.
        d.dwSize = sizeof(d);
        if (FAILED(buffer->GetAllParameters(&d))) return false;
        // DS3DBUFFER comes to the same 64 bytes: three vectors of 12 and seven fields of 4.
        params.size = Sound3DRecordSize;
        params.position = FromVector(d.vPosition);
        params.velocity = FromVector(d.vVelocity);
        params.insideConeAngle = d.dwInsideConeAngle;
        params.outsideConeAngle = d.dwOutsideConeAngle;
        params.coneOrientation = FromVector(d.vConeOrientation);
        params.coneOutsideVolume = d.lConeOutsideVolume;
        params.minDistance = d.flMinDistance;
        params.maxDistance = d.flMaxDistance;
        params.mode = FromMode(d.dwMode);
        return true;
    }
    // Replaces the whole set of 3D parameters, so a caller that wants to change a few should read
    // the record, edit it and write it back. params.size is not read; DirectSound gets the size of
    // its own structure.
    bool SetAllParameters(const Sound3DParams& params, bool deferred) override {
        DS3DBUFFER d{};
        d.dwSize = sizeof(d);
        d.vPosition = ToVector(params.position);
        d.vVelocity = ToVector(params.velocity);
        d.dwInsideConeAngle = params.insideConeAngle;
        d.dwOutsideConeAngle = params.outsideConeAngle;
        d.vConeOrientation = ToVector(params.coneOrientation);
        d.lConeOutsideVolume = params.coneOutsideVolume;
        d.flMinDistance = params.minDistance;
        d.flMaxDistance = params.maxDistance;
        // The mode is used as an index without a range check, so it must be one of the enum's
        // values.
        d.dwMode = ModeTable[static_cast<int>(params.mode)];
        return SUCCEEDED(buffer->SetAllParameters(&d, Apply(deferred)));
    }
    bool SetPosition(Vec3 p, bool deferred) override {
        return SUCCEEDED(buffer->SetPosition(p.x, p.y, p.z, Apply(deferred)));
    }
    bool SetMode(Sound3DMode mode, bool deferred) override {
        return SUCCEEDED(buffer->SetMode(ModeTable[static_cast<int>(mode)], Apply(deferred)));
    }
    // Closer than this distance the sound gets no louder.
    bool SetMinDistance(float distance, bool deferred) override {
        return SUCCEEDED(buffer->SetMinDistance(distance, Apply(deferred)));
    }
    // Beyond this distance the sound gets no quieter, unless the buffer was made with
    // Mute3DAtMaxDistance, which silences it there.
    bool SetMaxDistance(float distance, bool deferred) override {
        return SUCCEEDED(buffer->SetMaxDistance(distance, Apply(deferred)));
    }

private:
    IDirectSound3DBuffer* buffer;
};

// Owns the listener reference in the same way as the 3D buffer wrapper. Its commit also applies
// what the buffer wrappers deferred, so deferred calls on those need a listener to take effect.
class WinSoundListener : public SoundListener {
public:
    explicit WinSoundListener(IDirectSound3DListener* listener) : listener(listener) {}
    ~WinSoundListener() override { listener->Release(); }

    bool GetAllParameters(SoundListenerParams& params) override {
        DS3DLISTENER d{};
        d.dwSize = sizeof(d);
        if (FAILED(listener->GetAllParameters(&d))) return false;
        // DS3DLISTENER also comes to 64 bytes: its size field, four vectors of 12 and three
        // floats.
        params.size = Sound3DRecordSize;
        params.position = FromVector(d.vPosition);
        params.velocity = FromVector(d.vVelocity);
        params.front = FromVector(d.vOrientFront);
        params.top = FromVector(d.vOrientTop);
        params.distanceFactor = d.flDistanceFactor;
        params.rolloffFactor = d.flRolloffFactor;
        params.dopplerFactor = d.flDopplerFactor;
        return true;
    }
    // Overwrites position, velocity, orientation and the three factors together, so each field of
    // params must hold a meaningful value, including those the caller does not mean to change.
    bool SetAllParameters(const SoundListenerParams& params, bool deferred) override {
        DS3DLISTENER d{};
        d.dwSize = sizeof(d);
        d.vPosition = ToVector(params.position);
        d.vVelocity = ToVector(params.velocity);
        d.vOrientFront = ToVector(params.front);
        d.vOrientTop = ToVector(params.top);
        d.flDistanceFactor = params.distanceFactor;
        d.flRolloffFactor = params.rolloffFactor;
        d.flDopplerFactor = params.dopplerFactor;
        return SUCCEEDED(listener->SetAllParameters(&d, Apply(deferred)));
    }
    bool SetPosition(Vec3 p, bool deferred) override {
        return SUCCEEDED(listener->SetPosition(p.x, p.y, p.z, Apply(deferred)));
    }
    // Both vectors go in one call, so a new front is not combined with an old top.
    bool SetOrientation(Vec3 front, Vec3 top, bool deferred) override {
        return SUCCEEDED(listener->SetOrientation(front.x, front.y, front.z, top.x, top.y, top.z, Apply(deferred)));
    }
    bool CommitDeferredSettings() override { return SUCCEEDED(listener->CommitDeferredSettings()); }

private:
    IDirectSound3DListener* listener;
};

// A primary buffer (IDirectSoundBuffer) or a secondary one (IDirectSoundBuffer8): the calls used
// here are the same on both.
template <typename Interface>
class WinSoundBuffer : public SoundBuffer {
public:
    // Takes over the caller's reference without adding one; the destructor gives it back.
    explicit WinSoundBuffer(Interface* buffer) : buffer(buffer) {}
    ~WinSoundBuffer() override { buffer->Release(); }

    // The second argument is a priority, which has to be 0 for buffers made without deferred voice
    // allocation. With looping the play cursor wraps to the start, as a streaming ring needs;
    // without it the buffer stops at its end.
    bool Play(bool looping) override { return SUCCEEDED(buffer->Play(0, 0, looping ? DSBPLAY_LOOPING : 0)); }
    bool Stop() override { return SUCCEEDED(buffer->Stop()); }
    bool SetCurrentPosition(uint32_t position) override { return SUCCEEDED(buffer->SetCurrentPosition(position)); }
    // The write cursor runs ahead of the play cursor. The bytes between the two are already
    // committed to playing, so new data must not go there.
    bool GetCurrentPosition(uint32_t& play, uint32_t& write) override {
        // DWORD is a different type from uint32_t, so the results arrive in locals and are copied
        // only on success.
        DWORD p = 0;
        DWORD w = 0;
        if (FAILED(buffer->GetCurrentPosition(&p, &w))) return false;
        play = p;
        write = w;
        return true;
    }
    bool SetVolume(int volume) override { return SUCCEEDED(buffer->SetVolume(volume)); }
    bool GetVolume(int& volume) override {
        LONG v = 0;
        if (FAILED(buffer->GetVolume(&v))) return false;
        volume = v;
        return true;
    }
    // A range that passes the end comes back in two pieces: locking 300 bytes at 900 of a 1000
    // byte buffer gives 100 bytes at 900 and 200 at the start. On failure pieces is left empty and
    // there is nothing to unlock. A successful lock must be followed by Unlock with the same
    // pieces.
    bool Lock(uint32_t offset, uint32_t bytes, bool entireBuffer, LockedPieces& pieces) override {
        pieces = LockedPieces{};
        void* first = nullptr;
        void* second = nullptr;
        DWORD firstBytes = 0;
        DWORD secondBytes = 0;
        const DWORD flags = entireBuffer ? DSBLOCK_ENTIREBUFFER : 0;
        if (FAILED(buffer->Lock(offset, bytes, &first, &firstBytes, &second, &secondBytes, flags))) return false;
        pieces.first = first;
        pieces.firstBytes = firstBytes;
        pieces.second = second;
        pieces.secondBytes = secondBytes;
        return true;
    }
    // The byte counts tell DirectSound how much was written. When the range did not wrap, the
    // second piece is null with 0 bytes, which is accepted.
    bool Unlock(const LockedPieces& pieces) override {
        return SUCCEEDED(buffer->Unlock(pieces.first, pieces.firstBytes, pieces.second, pieces.secondBytes));
    }
    bool SetFormat(const SoundFormat& format) override {
        const WAVEFORMATEX wave = ToWaveFormat(format);
        return SUCCEEDED(buffer->SetFormat(&wave));
    }
    // QueryInterface already adds a reference for its result, and the wrapper takes that one over.
    // The caller owns the wrapper and must delete it.
    Sound3DBuffer* Query3D() override {
        IDirectSound3DBuffer* buffer3D = nullptr;
        if (FAILED(buffer->QueryInterface(IID_IDirectSound3DBuffer, reinterpret_cast<void**>(&buffer3D))))
            return nullptr;
        return new WinSound3DBuffer(buffer3D);
    }
    SoundListener* QueryListener() override {
        IDirectSound3DListener* listener = nullptr;
        if (FAILED(buffer->QueryInterface(IID_IDirectSound3DListener, reinterpret_cast<void**>(&listener))))
            return nullptr;
        return new WinSoundListener(listener);
    }

private:
    Interface* buffer;
};

class WinSoundDevice : public SoundDevice {
public:
    explicit WinSoundDevice(IDirectSound8* device) : device(device) {}
    ~WinSoundDevice() override { device->Release(); }

    bool SetCooperativeLevel(void* window) override {
        // The priority level is what lets SetFormat change the primary buffer; DirectSound refuses
        // that at the normal level.
        return SUCCEEDED(device->SetCooperativeLevel(static_cast<HWND>(window), DSSCL_PRIORITY));
    }

    SoundBuffer* CreateBuffer(const SoundBufferDesc& desc) override {
        // Declared outside the branch because d points to it until CreateSoundBuffer has returned.
        WAVEFORMATEX wave{};
        DSBUFFERDESC d{};
        d.dwSize = sizeof(d);
        d.dwFlags = desc.flags;
        d.dwBufferBytes = desc.bytes;
        // With a null format lpwfxFormat stays null, as DirectSound demands for the primary
        // buffer, whose byte count must then be 0 as well.
        if (desc.format) {
            wave = ToWaveFormat(*desc.format);
            d.lpwfxFormat = &wave;
        }
        // DirectSound takes an algorithm only for 3D secondary buffers.
        const bool secondary3D = (desc.flags & DSBCAPS_CTRL3D) && !(desc.flags & DSBCAPS_PRIMARYBUFFER);
        d.guid3DAlgorithm = secondary3D ? ToAlgorithm(desc.algorithm) : GUID_NULL;
        IDirectSoundBuffer* buffer = nullptr;
        if (FAILED(device->CreateSoundBuffer(&d, &buffer, nullptr))) return nullptr;
        // The primary buffer does not offer IDirectSoundBuffer8, so it keeps the interface it was
        // created with.
        if (desc.flags & DSBCAPS_PRIMARYBUFFER) return new WinSoundBuffer<IDirectSoundBuffer>(buffer);
        // Secondary buffers are used through their DirectSound 8 interface.
        IDirectSoundBuffer8* buffer8 = nullptr;
        const HRESULT result = buffer->QueryInterface(IID_IDirectSoundBuffer8, reinterpret_cast<void**>(&buffer8));
        // Right whether or not the query worked: on success buffer8 holds its own reference, and
        // on failure this drops the last one and frees the buffer.
        buffer->Release();
        if (FAILED(result)) return nullptr;
        return new WinSoundBuffer<IDirectSoundBuffer8>(buffer8);
    }

private:
    IDirectSound8* device;
};

}  // namespace

// The first null picks the default playback device; the last is the aggregation argument, which
// must be null. The caller owns the result and has to set its cooperative level before buffers can
// play.
SoundDevice* CreateSoundDevice() {
    IDirectSound8* device = nullptr;
    if (FAILED(DirectSoundCreate8(nullptr, &device, nullptr))) return nullptr;
    return new WinSoundDevice(device);
}
