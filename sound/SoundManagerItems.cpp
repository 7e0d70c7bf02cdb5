/*
 * Keeps the registry of playing sounds, and starts, changes and ends them by id. A player gets an
 * item from its creator, sets it up and attaches the controller, through which the sound thread
 * then updates it until FreeSound takes it down. SoundItems and LiveSoundIds gain and lose entries
 * together, and a lookup needs the id in both. Operations by id and the players take the
 * re-entrant lock, so they can call FindSound while holding it; the creators expect it to be held
 * already.
 */
#include "core/ConsoleSwitches.h"
#include "core/ScopedLock.h"
#include "sound/OggSound.h"
#include "sound/OggSound3D.h"
#include "sound/SoundController.h"
#include "sound/SoundGlobals.h"
#include "sound/SoundManager.h"
#include "sound/SoundReport.h"
#include "sound/StreamRing.h"

#include <algorithm>

// The registry of playing sounds: lookup and release by id, the creators and the players.

namespace {

constexpr float PlayMinDistance = 5.0f;
constexpr float PlayMaxDistance = 50.0f;
constexpr int EndlessStream = 9999999;

bool HasManager() { return SoundDeviceObject && SoundManagerObject; }

// The common start of the creators: a registered item with the next id, or null while the console
// switch "sound" is off.
SoundItem* NewItem() {
    if (!ConsoleSwitches::IsOn(DebugPaneState::Sound)) return nullptr;
    SoundItem* item = new SoundItem();
    SoundItems.push_back(item);
    item->id = NextSoundId++;
    LiveSoundIds.push_back(item->id);
    return item;
}

// Undoes NewItem for the item made last, giving its id back.
void WithdrawItem(SoundItem* item) {
    delete item;
    // Removing the last entries is right only while this item is still the newest, so the lock
    // must be held from NewItem on. With the counter at 7, NewItem gives out id 7 and moves on to
    // 8; this returns it to 7.
    SoundItems.pop_back();
    LiveSoundIds.pop_back();
    --NextSoundId;
}

// An item on a pooled 3D buffer; null when the pool is exhausted.
SoundItem* ConstructPooledItem(const SoundFormat* format, int total, int remaining) {
    SoundItem* item = NewItem();
    if (!item) return nullptr;
    item->desc = DefaultBufferDesc;
    item->desc.format = format;
    item->total = total;
    item->remaining = remaining;
    item->params = Default3DParams;
    // The slot is taken before any buffer is attached, so when the pool is exhausted WithdrawItem
    // alone restores the earlier state.
    const int slot = SoundManager::AcquirePoolSlot();
    if (slot < 0) {
        WithdrawItem(item);
        return nullptr;
    }
    item->poolSlot = slot;
    item->buffer = SoundBufferPool[slot].buffer;
    // Without a 3D interface the item still plays, unplaced; nothing 3D is written to it later.
    item->buffer3D = item->buffer->Query3D();
    if (item->buffer3D) {
        item->buffer3D->SetAllParameters(Default3DParams, true);
    } else {
        ReportSoundError("ConstructSoundBuffer - Could not get 3d buffer");
        ReportSoundError("ConstructSoundBuffer - 3d sound buffer missing");
    }
    // A sound of exactly StreamRingBytes still fits the ring whole; only a longer one is streamed.
    item->streaming = total > StreamRingBytes;
    // The buffer may have served another sound before. Rewinding it and setting the volume to 0,
    // which means no attenuation, undoes what that sound left, such as a fade-out.
    item->buffer->SetCurrentPosition(0);
    if (!item->buffer->SetVolume(0)) ReportSoundError("ConstructSoundBuffer - Could not set volume");
    return item;
}

// Links the two both ways: the item owns the controller from here on, and the controller learns
// the id by which UpdateSounds stops it. This comes last in each player, because the playing flag
// makes UpdateSounds pick the item up.
SoundId StartItem(SoundItem* item, SoundController* controller) {
    item->controller = controller;
    controller->id = item->id;
    item->playing = true;
    item->firstFill = true;
    return item->id;
}

}  // namespace

// The index holds only while the caller keeps the lock, since FreeSound shifts later items down.
// Callers test HasManager themselves first, because the 0 returned without a device looks like a
// valid index.
int SoundManager::FindSound(SoundId id) {
    if (!HasManager()) return 0;
    ScopedLock guard(SoundManagerObject->Lock());
    for (size_t i = 0; i < SoundItems.size(); ++i) {
        if (SoundItems[i]->id != id) continue;
        if (std::find(LiveSoundIds.begin(), LiveSoundIds.end(), id) != LiveSoundIds.end()) return static_cast<int>(i);
        ReportSoundError("FindSound - Not your sound to find son");
    }
    return -1;
}

// Ends a sound for good: the item leaves the registry, its buffer stops, and then what it owns is
// released. An id that is not found is reported and nothing changes.
void SoundManager::FreeSound(SoundId id) {
    if (!HasManager()) return;
    ScopedLock guard(SoundManagerObject->Lock());
    const int index = FindSound(id);
    if (index < 0) {
        ReportSoundError("FreeSound - could not free sound");
        return;
    }
    SoundItem* item = SoundItems[index];
    SoundItems.erase(SoundItems.begin() + index);
    item->buffer->Stop();
    // Generated sounds are passed over; for the other kinds the stream is closed while the
    // controller still exists.
    if (item->controller && item->controller->kind != SoundKind::Generated3D) item->controller->CloseStream();
    // A 2D item owns its buffer. A pooled buffer is only lent, so just the 3D interface is
    // deleted, and the buffer is rewound and its slot freed for the next AcquirePoolSlot.
    if (item->poolSlot < 0) {
        delete item->buffer;
    } else {
        delete item->buffer3D;
        item->buffer->SetCurrentPosition(0);
        SoundBufferPool[item->poolSlot].inUse = false;
    }
    delete item->controller;
    delete item;
    const auto live = std::find(LiveSoundIds.begin(), LiveSoundIds.end(), id);
    if (live == LiveSoundIds.end()) {
        ReportSoundError("FreeSound - could not find sound id to free");
        return;
    }
    LiveSoundIds.erase(live);
}

// Stops and rewinds the sound but leaves it registered, still holding its buffer and any pool
// slot, until FreeSound is called. An unknown id is ignored.
void SoundManager::StopSound(SoundId id) {
    if (!HasManager()) return;
    ScopedLock guard(SoundManagerObject->Lock());
    const int index = FindSound(id);
    if (index < 0) return;
    SoundItem& item = *SoundItems[index];
    item.buffer->Stop();
    item.playing = false;
    item.loop = false;
    item.buffer->SetCurrentPosition(0);
}

void SoundManager::SetSoundPosition(SoundId id, Vec3 position) {
    if (!HasManager()) return;
    ScopedLock guard(SoundManagerObject->Lock());
    const int index = FindSound(id);
    if (index >= 0 && SoundItems[index]->buffer3D) SoundItems[index]->buffer3D->SetPosition(position, true);
}

void SoundManager::FadeOutSound(SoundId id) {
    if (!HasManager()) return;
    ScopedLock guard(SoundManagerObject->Lock());
    const int index = FindSound(id);
    if (index >= 0 && SoundItems[index]->controller) SoundItems[index]->controller->StartFadeOut();
}

void SoundManager::FadeOutInstance(SoundId id) { FadeOutSound(id); }

void SoundManager::SetVolume(SoundId id, int volume) {
    if (!ConsoleSwitches::IsOn(DebugPaneState::Sound) || !HasManager()) return;
    ScopedLock guard(SoundManagerObject->Lock());
    const int index = FindSound(id);
    if (index < 0) {
        ReportSoundError("SetVolume - could not find sound to set volume");
        return;
    }
    SoundItems[index]->buffer->SetVolume(volume);
}

SoundItem* SoundManager::ConstructSoundBuffer(const OggSound& sound) {
    SoundItem* item = NewItem();
    if (!item) return nullptr;
    item->desc = sound.Desc();
    // This is an address inside the sound, so the sound must live as long as the item's
    // description is used.
    item->desc.format = &sound.Format();
    item->total = item->remaining = sound.Length();
    SoundBuffer* buffer = SoundDeviceObject->CreateBuffer(item->desc);
    if (!buffer) {
        ReportSoundError("ConstructSoundBuffer - Unable to create sound buffer");
        WithdrawItem(item);
        return nullptr;
    }
    item->buffer = buffer;
    item->streaming = item->total > StreamRingBytes;
    item->buffer->SetCurrentPosition(0);
    return item;
}

SoundItem* SoundManager::ConstructSoundBuffer3D(const OggSound3D& sound) {
    return ConstructPooledItem(&sound.Format(), sound.Length(), sound.Length());
}

SoundItem* SoundManager::ConstructGeneratedBuffer() {
    SoundItem* item = ConstructPooledItem(&DefaultFormat, 0, EndlessStream);
    if (!item) return nullptr;
    // The total of 0 passed above made ConstructPooledItem treat the sound as short enough not to
    // stream, so the flag is set here.
    item->streaming = true;
    item->lastWrite = 0;
    item->nextWrite = 0;
    return item;
}

SoundId SoundManager::Play2D(SoundController* controller, const OggSound& sound, bool loop, int loopStart, int volume) {
    if (!Sound2DEnabled || !HasManager()) return 0;
    // The lock covers everything from creation to StartItem, so the sound thread cannot meet a
    // half-prepared item.
    ScopedLock guard(SoundManagerObject->Lock());
    SoundItem* item = ConstructSoundBuffer(sound);
    if (!item) return 0;
    item->loopStart = loopStart;
    item->buffer->SetVolume(volume);
    item->loop = loop;
    return StartItem(item, controller);
}

SoundId SoundManager::Play3D(SoundController* controller, const OggSound3D& sound, Vec3 position, Vec3 velocity,
                             bool loop) {
    if (!Sound3DEnabled || !HasManager()) return 0;
    ScopedLock guard(SoundManagerObject->Lock());
    SoundItem* item = ConstructSoundBuffer3D(sound);
    if (!item) return 0;
    if (item->buffer3D) {
        // Reads the whole 3D record, changes place, velocity and distances, and writes it back. As
        // pooled buffers are made with Mute3DAtMaxDistance, a sound falls silent beyond 50 units.
        item->buffer3D->GetAllParameters(item->params);
        item->params.position = position;
        item->params.velocity = velocity;
        item->params.minDistance = PlayMinDistance;
        item->params.maxDistance = PlayMaxDistance;
        item->buffer3D->SetAllParameters(item->params, true);
    }
    item->loopStart = 0;
    item->loop = loop;
    return StartItem(item, controller);
}

// Needs two console switches on: "synth" is tested here and "sound" in NewItem. Only the position
// is changed, so the distance limits of Play3D are not applied.
SoundId SoundManager::PlayGenerated3D(SoundController* controller, Vec3 position) {
    if (!ConsoleSwitches::IsOn(DebugPaneState::Synth) || !HasManager()) return 0;
    ScopedLock guard(SoundManagerObject->Lock());
    SoundItem* item = ConstructGeneratedBuffer();
    if (!item) return 0;
    if (item->buffer3D) {
        item->buffer3D->GetAllParameters(item->params);
        item->params.position = position;
        item->buffer3D->SetAllParameters(item->params, true);
    }
    return StartItem(item, controller);
}
