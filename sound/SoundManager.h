#pragma once

#include "core/CriticalSection.h"
#include "core/Vec3.h"

class OggSound;
class OggSound3D;
class SoundController;
class SynthVoice;
class Thread;
struct SoundItem;

// Identifies a playing sound; ids count from 1 and 0 means failure.
using SoundId = int;

// The only code that talks to the sound device. Init makes the device, the listener, the pool of
// 3D buffers and the manager object with its lock and the two sound threads; Shutdown takes all of
// it down. Without a device every operation returns at once and every player returns 0.
class SoundManager {
public:
    static bool Init(void* window);
    static void Shutdown();
    static bool HasDevice();
    static SoundManager* Instance();

    static void Set3DEnabled(bool on);
    static void Set2DEnabled(bool on);

    // Once a frame from the screen that shows the world; positions take effect at CommitListener.
    static void UpdateListener(Vec3 position, Vec3 front);
    static void CommitListener();

    // The first free pool slot, now marked in use, or -1.
    static int AcquirePoolSlot();
    static void ReleasePool();

    // The index of the item in SoundItems, -1 when there is none, 0 without a device.
    static int FindSound(SoundId id);
    static void FreeSound(SoundId id);
    static void StopSound(SoundId id);
    static void SetSoundPosition(SoundId id, Vec3 position);
    static void FadeOutSound(SoundId id);
    static void FadeOutInstance(SoundId id);
    // volume in hundredths of a decibel.
    static void SetVolume(SoundId id, int volume);

    // The creators; called by the players under the manager lock. Null when nothing was made, and
    // then the registry and the id counter are as they were.
    static SoundItem* ConstructSoundBuffer(const OggSound& sound);
    static SoundItem* ConstructSoundBuffer3D(const OggSound3D& sound);
    static SoundItem* ConstructGeneratedBuffer();

    // The players: on success the item owns the controller; on 0 the caller keeps it.
    static SoundId Play2D(SoundController* controller, const OggSound& sound, bool loop, int loopStart, int volume);
    static SoundId Play3D(SoundController* controller, const OggSound3D& sound, Vec3 position, Vec3 velocity,
                          bool loop);
    static SoundId PlayGenerated3D(SoundController* controller, Vec3 position);

    // Takes the generator; from any thread. It is queued for the starter thread, or deleted at once
    // without a device, with 3D sound off or with the console switch "synth" off.
    static void PlaySynth(SynthVoice* generator, Vec3 position);
    // Starter thread only: gives the generator a buffer of its own and starts it.
    static void StartSynthVoice(SynthVoice* generator, Vec3 position);

    // One pass of the "Sound Thread", which holds the manager lock around them.
    static void UpdateSounds(float dt);
    static void FreeFinishedSounds();
    static void UpdateSynthVoices();

    // The manager lock: guards the items, their ids and the pool marks. Re-entrant.
    CriticalSection& Lock() { return lock; }

private:
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    CriticalSection lock;
    Thread* soundThread = nullptr;
};
