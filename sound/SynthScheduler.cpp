/*
 * Carries synthesised voices from a queue into looping 3D buffers and feeds those until they fall
 * silent. QueueSynthVoice appends under the pending lock; RunSynthStarterPass takes the oldest and
 * hands it to StartActiveSynthVoice, and UpdateActiveSynthVoices then tops up the active voices
 * through FillSynthVoice. The generator pointer carries ownership along that path, so a step that
 * refuses a voice deletes it. The two lists have a lock each.
 */
#include "sound/SynthScheduler.h"

#include "core/ConsoleHooks.h"
#include "core/ConsoleSwitches.h"
#include "core/ScopedLock.h"
#include "sound/SoundGlobals.h"
#include "sound/SynthVoice.h"

#include <algorithm>
#include <cstring>

std::list<PendingSynthVoice> PendingSynthVoices;
CriticalSection PendingSynthLock;
std::atomic<int> PendingSynthCount{0};
std::list<ActiveSynthVoice> ActiveSynthVoices;
CriticalSection ActiveSynthLock;

namespace {

constexpr float SynthMinDistance = 0.5f;
constexpr float SynthMaxDistance = 750.0f;

// Tries a static buffer with light HRTF first, then a software one without virtualization; null
// when both fail.
SoundBuffer* CreateSynthBuffer(const SoundFormat& format) {
    SoundBufferDesc desc{};
    desc.size = SoundBufferDescSize;
    desc.flags = SoundCaps::Static | SoundCaps::Ctrl3D | SoundCaps::GlobalFocus | SoundCaps::GetCurrentPosition2;
    desc.bytes = SynthBufferBytes;
    desc.format = &format;
    desc.algorithm = Sound3DAlgorithm::HrtfLight;
    if (SoundBuffer* buffer = SoundDeviceObject->CreateBuffer(desc)) return buffer;
    desc.flags = (desc.flags & ~SoundCaps::Static) | SoundCaps::LocSoftware;
    desc.algorithm = Sound3DAlgorithm::NoVirtualization;
    return SoundDeviceObject->CreateBuffer(desc);
}

// The 3D interface came from the buffer, so it goes first; a null one is harmless to delete. The
// caller removes the list entry.
void DeleteActiveVoice(ActiveSynthVoice& voice) {
    delete voice.generator;
    delete voice.buffer3D;
    delete voice.buffer;
}

void DropOldestPending() {
    delete PendingSynthVoices.front().generator;
    PendingSynthVoices.pop_front();
}

}  // namespace

void QueueSynthVoice(SynthVoice* generator, Vec3 position) {
    if (!SoundDeviceObject || !Sound3DEnabled || !ConsoleSwitches::IsOn(DebugPaneState::Synth)) {
        delete generator;
        return;
    }
    ScopedLock guard(PendingSynthLock);
    PendingSynthVoices.push_back(PendingSynthVoice{generator, position});
    PendingSynthCount = static_cast<int>(PendingSynthVoices.size());
}

void StartActiveSynthVoice(SynthVoice* generator, Vec3 position) {
    ScopedLock guard(ActiveSynthLock);
    if (!SoundDeviceObject) {
        delete generator;
        return;
    }
    const SoundFormat format = MakePcmFormat(1, generator->GetSampleRate());
    SoundBuffer* buffer = CreateSynthBuffer(format);
    if (!buffer) {
        delete generator;
        return;
    }
    ActiveSynthVoice voice{generator, buffer, buffer->Query3D(), 0, SynthBufferBytes, 0};
    buffer->SetVolume(0);
    if (voice.buffer3D) {
        voice.buffer3D->SetMode(Sound3DMode::Normal, false);
        voice.buffer3D->SetMinDistance(SynthMinDistance, false);
        voice.buffer3D->SetMaxDistance(SynthMaxDistance, false);
    }
    // Filled before Play so that the cursor meets samples at once: 5376 bytes are 2688 samples,
    // about 61 ms at 44100 Hz.
    FillSynthVoice(voice, SynthPrefillBytes);
    if (voice.buffer3D) voice.buffer3D->SetPosition(position, false);
    buffer->Play(true);
    ActiveSynthVoices.push_back(voice);
}

int FillSynthVoice(ActiveSynthVoice& voice, int bytes) {
    uint32_t play = 0;
    uint32_t write = 0;
    voice.buffer->GetCurrentPosition(play, write);
    const int p = static_cast<int>(play);
    int available = bytes;
    if (bytes == 0) {
        // Free bytes from the write position round to the play cursor: with p 1000, writePosition
        // 13000 and 14336 bytes, 1000 - 13000 + 14336 = 2336, above the 1792 minimum. Equal
        // positions count as nothing free.
        available = p - voice.writePosition + (p < voice.writePosition ? voice.bufferBytes : 0);
        if (available < voice.bufferBytes / 8) return 0;
    }
    LockedPieces pieces;
    if (!voice.buffer->Lock(0, 0, true, pieces)) return 0;
    uint8_t* base = static_cast<uint8_t*>(pieces.first);
    int wanted = available;
    while (wanted > 0) {
        // Up to the play cursor, or to the buffer's end when the cursor lies behind; both at 0 is
        // the prefill of a buffer that has not played yet.
        int chunk = 0;
        if (p == 0 && voice.writePosition == 0) {
            chunk = wanted;
        } else if (p > voice.writePosition) {
            chunk = p - voice.writePosition;
        } else if (p < voice.writePosition) {
            chunk = voice.bufferBytes - voice.writePosition;
        }
        // A chunk stops at the buffer's end, so those 2336 bytes go out as 1336 at 13000 and,
        // after the wrap, 1000 at 0.
        chunk = std::min({chunk, wanted, voice.bufferBytes - voice.writePosition});
        if (chunk <= 0) break;
        int written = 0;
        if (voice.generator->IsDone()) {
            std::memset(base + voice.writePosition, 0, static_cast<size_t>(chunk));
            written = chunk;
        } else {
            written = voice.generator->Render(reinterpret_cast<int16_t*>(base + voice.writePosition), chunk / 2);
        }
        if (written <= 0) break;
        voice.writePosition = (voice.writePosition + written) % voice.bufferBytes;
        wanted -= written;
    }
    voice.buffer->Unlock(pieces);
    return available;
}

void UpdateActiveSynthVoices() {
    if (!ConsoleSwitches::IsOn(DebugPaneState::Synth)) return;
    ScopedLock guard(ActiveSynthLock);
    for (ActiveSynthVoice& voice : ActiveSynthVoices) {
        const bool wasDone = voice.generator->IsDone();
        voice.tailBytes -= FillSynthVoice(voice, 0);
        // The fill that ends the generator may hold its last samples, so the tail starts at a
        // whole buffer afterwards; later fills of silence count it down, and the voice goes once
        // they have covered 14336 bytes.
        if (!wasDone && voice.generator->IsDone()) voice.tailBytes = voice.bufferBytes;
    }
    for (auto it = ActiveSynthVoices.begin(); it != ActiveSynthVoices.end();) {
        if (it->generator->IsDone() && it->tailBytes <= 0) {
            DeleteActiveVoice(*it);
            it = ActiveSynthVoices.erase(it);
        } else {
            ++it;
        }
    }
    // Finished voices are gone by now, so the limit costs a voice its place only when more than 8
    // remain.
    while (static_cast<int>(ActiveSynthVoices.size()) > MaxActiveSynthVoices) {
        DeleteActiveVoice(ActiveSynthVoices.front());
        ActiveSynthVoices.pop_front();
    }
    ConsoleHooks::SetInt("ubsynthcount", static_cast<int>(ActiveSynthVoices.size()));
}

void RunSynthStarterPass() {
    // A cheap look without the lock; a voice queued just after it waits for the next pass.
    if (PendingSynthCount.load() == 0) return;
    ScopedLock guard(PendingSynthLock);
    if (!PendingSynthVoices.empty() && ConsoleSwitches::IsOn(DebugPaneState::Synth)) {
        // One start a pass, before the trimming: of 20 waiting voices one starts, 3 are dropped
        // and 16 stay.
        const PendingSynthVoice oldest = PendingSynthVoices.front();
        PendingSynthVoices.pop_front();
        StartActiveSynthVoice(oldest.generator, oldest.position);
    }
    while (static_cast<int>(PendingSynthVoices.size()) > MaxPendingSynthVoices) DropOldestPending();
    PendingSynthCount = static_cast<int>(PendingSynthVoices.size());
}

void DeleteAllSynthVoices() {
    {
        // This lock is released before the pending one is taken; RunSynthStarterPass nests them
        // the other way round, so holding both here could deadlock.
        ScopedLock guard(ActiveSynthLock);
        for (ActiveSynthVoice& voice : ActiveSynthVoices) DeleteActiveVoice(voice);
        ActiveSynthVoices.clear();
    }
    ScopedLock guard(PendingSynthLock);
    while (!PendingSynthVoices.empty()) DropOldestPending();
    PendingSynthCount = 0;
}
