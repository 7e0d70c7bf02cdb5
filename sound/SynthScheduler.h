#pragma once

#include "core/CriticalSection.h"
#include "core/Vec3.h"

#include <atomic>
#include <list>

class SoundBuffer;
class Sound3DBuffer;
class SynthVoice;

// Synthesised sounds travel from the game thread through a pending list to the starter thread,
// which gives each its own small looping 3D buffer and moves it to the active list; the "Sound
// Thread" keeps the active buffers written up to their play cursors. Lock order: the manager lock
// or PendingSynthLock before ActiveSynthLock.

constexpr int MaxPendingSynthVoices = 16;
constexpr int MaxActiveSynthVoices = 8;
constexpr int SynthBufferBytes = 7168 * 2;
constexpr int SynthPrefillBytes = 5376;

struct PendingSynthVoice {
    SynthVoice* generator;  // owned
    Vec3 position;
};

struct ActiveSynthVoice {
    SynthVoice* generator;    // owned
    SoundBuffer* buffer;      // owned
    Sound3DBuffer* buffer3D;  // owned; null when the 3D query failed (the voice plays unplaced)
    int writePosition;        // byte offset of the next sample to write
    int bufferBytes;
    int tailBytes;  // silence still to play after the generator ended
};

extern std::list<PendingSynthVoice> PendingSynthVoices;  // oldest first
extern CriticalSection PendingSynthLock;
extern std::atomic<int> PendingSynthCount;             // the list's length, for a look without the lock
extern std::list<ActiveSynthVoice> ActiveSynthVoices;  // oldest first
extern CriticalSection ActiveSynthLock;

// SoundManager::PlaySynth: queues the voice for the starter thread; without a device, with 3D
// sound off or the "synth" switch off the voice is deleted.
void QueueSynthVoice(SynthVoice* generator, Vec3 position);
// SoundManager::StartSynthVoice: gives the voice its looping 3D buffer, prefilled, placed and
// playing, and adds it to the active list; the voice is deleted when no buffer can be made.
void StartActiveSynthVoice(SynthVoice* generator, Vec3 position);
// SoundManager::UpdateSynthVoices: with the "synth" switch on, tops up every active voice, drops
// the finished ones and the oldest beyond 8, and publishes "ubsynthcount".
void UpdateActiveSynthVoices();

// Writes the voice's samples from its write position: bytes of them, or with bytes 0 as far as
// the play cursor when at least an eighth of the buffer is free. Returns the bytes it meant to
// write (0 when it did not lock). Silence once the generator is done.
int FillSynthVoice(ActiveSynthVoice& voice, int bytes);

// One pass of the starter thread: starts the oldest pending voice, then drops the oldest beyond 16.
void RunSynthStarterPass();

// Deletes every active and pending voice with its buffers (shutdown).
void DeleteAllSynthVoices();
