/*
 * Brings the sound system up, takes it down and does the item work of each sound thread pass. Init
 * makes the device, the listener, the manager with its threads and then the buffer pool. Teardown
 * releases the device last, because the buffers and the listener come from it. In a pass,
 * UpdateSounds queues the finished items and FreeFinishedSounds then releases them, both relying
 * on the manager lock held by the thread.
 */
#include "sound/SoundManager.h"

#include "core/ConsoleHooks.h"
#include "core/ConsoleSwitches.h"
#include "core/ScopedLock.h"
#include "core/Thread.h"
#include "sound/SoundController.h"
#include "sound/SoundGlobals.h"
#include "sound/SoundReport.h"
#include "sound/SoundThreads.h"
#include "sound/SynthScheduler.h"

namespace {

constexpr int ReservedItems = 20;

// Items found finished in the current pass; guarded by the manager lock.
std::vector<SoundItem*> FinishedSoundQueue;

// Sets the mixer to 16-bit stereo at 44100 Hz.
bool SetUpPrimaryBuffer() {
    SoundBufferDesc desc{};
    desc.size = SoundBufferDescSize;
    desc.flags = SoundCaps::PrimaryBuffer;
    SoundBuffer* primary = SoundDeviceObject->CreateBuffer(desc);
    if (!primary) {
        ReportSoundError("SetUpPrimaryBuffer() - Could not create primary sound buffer");
        return false;
    }
    const bool formatSet = primary->SetFormat(MakePcmFormat(2, 44100));
    // The primary buffer serves only to set the format and is released whether or not that
    // succeeded.
    delete primary;
    if (formatSet) SoundItems.reserve(ReservedItems);
    return formatSet;
}

// Obtains the listener and sets the distance, rolloff and Doppler factors.
bool SetUp3DListener() {
    SoundBufferDesc desc{};
    desc.size = SoundBufferDescSize;
    desc.flags = SoundCaps::PrimaryBuffer | SoundCaps::Ctrl3D;
    SoundBuffer* primary = SoundDeviceObject->CreateBuffer(desc);
    if (!primary) return false;
    Listener3D = primary->QueryListener();
    if (!Listener3D) {
        delete primary;
        return false;
    }
    ListenerParams.size = Sound3DRecordSize;
    if (!Listener3D->GetAllParameters(ListenerParams))
        ReportSoundError("SetUp3DListener() - Could not get listener parameters");
    // These values stay in ListenerParams, so the manager's constructor can send the whole record
    // again with just position and velocity replaced. A rolloff factor of 0.03 makes sounds weaken
    // with distance far more slowly than 1.0 would.
    ListenerParams.distanceFactor = 1.0f;
    ListenerParams.rolloffFactor = 0.03f;
    ListenerParams.dopplerFactor = 1.0f;
    if (!Listener3D->SetAllParameters(ListenerParams, false))
        ReportSoundError("SetUp3DListener() - Could not set listener parameters");
    delete primary;
    return true;
}

void FillPoolDefaults() {
    DefaultFormat = MakePcmFormat(1, 44100);

    DefaultBufferDesc = SoundBufferDesc{};
    DefaultBufferDesc.size = SoundBufferDescSize;
    // Volume control lets an effect's fade-out quieten its pooled buffer; without it every volume
    // write on the buffer is refused.
    DefaultBufferDesc.flags = SoundCaps::Ctrl3D | SoundCaps::CtrlVolume | SoundCaps::GlobalFocus |
                              SoundCaps::GetCurrentPosition2 | SoundCaps::Mute3DAtMaxDistance;
    DefaultBufferDesc.bytes = 100000;
    // The descriptor keeps the address, not a copy, so the format has to be an object that stays
    // in place, as this global does.
    DefaultBufferDesc.format = &DefaultFormat;
    DefaultBufferDesc.algorithm = Sound3DAlgorithm::HrtfLight;

    Default3DParams = Sound3DParams{};
    Default3DParams.size = Sound3DRecordSize;
    // Cones of 360 degrees make a source sound the same in all directions. The distance range
    // below is practically unlimited; Play3D narrows it for its own items.
    Default3DParams.insideConeAngle = 360;
    Default3DParams.outsideConeAngle = 360;
    Default3DParams.minDistance = 0.0f;
    Default3DParams.maxDistance = 1e9f;
    Default3DParams.mode = Sound3DMode::Normal;
}

// Stops at the first buffer refused. Slots filled before that keep their buffers, which the
// manager's destructor frees through ReleasePool; the others hold null, and deleting null does
// nothing.
bool CreateSoundBufferPool() {
    FillPoolDefaults();
    for (BufferPoolSlot& slot : SoundBufferPool) {
        slot = BufferPoolSlot{};
        slot.buffer = SoundDeviceObject->CreateBuffer(DefaultBufferDesc);
        if (!slot.buffer) {
            ReportSoundError("ConstructSoundBuffer - Unable to create initial sound buffer");
            return false;
        }
    }
    return true;
}

void ReleaseDevice() {
    delete Listener3D;
    Listener3D = nullptr;
    delete SoundDeviceObject;
    SoundDeviceObject = nullptr;
}

}  // namespace

// Only a missing device, a refused cooperative level or an incomplete pool makes Init fail.
// Trouble with the primary format or the listener is reported, and Init goes on.
bool SoundManager::Init(void* window) {
    SoundDeviceObject = CreateSoundDevice();
    if (!SoundDeviceObject) {
        ReportSoundError("SoundManager::Init()-Unable to create sound object");
        return false;
    }
    if (!SoundDeviceObject->SetCooperativeLevel(window)) {
        ReportSoundError("SoundManager::Init()-Unable to set cooperative level");
        ReleaseDevice();
        return false;
    }
    if (!SetUpPrimaryBuffer()) ReportSoundError("Init() - Primary sound buffer could not set format");
    if (!SetUp3DListener()) ReportSoundError("Init() - Could not get 3d listener");
    new SoundManager();
    if (!CreateSoundBufferPool()) {
        // The manager goes before the device: its destructor frees the items and the pool only
        // while SoundDeviceObject is set.
        delete SoundManagerObject;
        ReleaseDevice();
        return false;
    }
    return true;
}

// A second call finds no device and returns. Swapping with an empty vector also gives back the
// registry's memory, which clear() need not do.
void SoundManager::Shutdown() {
    if (!SoundDeviceObject) return;
    delete SoundManagerObject;
    std::vector<SoundItem*>().swap(SoundItems);
    ReleaseDevice();
}

bool SoundManager::HasDevice() { return SoundDeviceObject != nullptr; }

SoundManager* SoundManager::Instance() { return SoundManagerObject; }

void SoundManager::Set3DEnabled(bool on) { Sound3DEnabled = on; }

void SoundManager::Set2DEnabled(bool on) { Sound2DEnabled = on; }

SoundManager::SoundManager() {
    // Published before the threads start: their first pass reaches the manager through it.
    SoundManagerObject = this;
    if (!SoundDeviceObject) return;
    ListenerParams.position = Vec3{0.0f, 0.0f, 0.0f};
    ListenerParams.velocity = Vec3{0.0f, 0.0f, 0.0f};
    if (Listener3D && !Listener3D->SetAllParameters(ListenerParams, false))
        ReportSoundError("SoundManager() - Could not set listener parameters in Constructor");
    soundThread = new Thread(&SoundThreadProc, "Sound Thread", this);
    soundThread->SetPriority(ThreadPriorityAboveNormal);
    SynthStarterThread = new Thread(&SynthStarterThreadProc, "ub synth starter thread", nullptr);
    SynthStarterThread->SetPriority(ThreadPriorityAboveNormal);
}

// Both threads go before the lock is taken and the items are freed, since the sound thread needs
// that lock and works on the same items. SoundManagerObject is cleared last because FreeSound does
// nothing once it is null.
SoundManager::~SoundManager() {
    delete soundThread;
    soundThread = nullptr;
    delete SynthStarterThread;
    SynthStarterThread = nullptr;
    DeleteAllSynthVoices();
    {
        ScopedLock guard(lock);
        if (SoundDeviceObject) {
            while (!LiveSoundIds.empty()) {
                const size_t before = LiveSoundIds.size();
                FreeSound(LiveSoundIds.front());
                // An id without an item cannot be freed; drop it rather than loop for ever.
                if (LiveSoundIds.size() == before) LiveSoundIds.erase(LiveSoundIds.begin());
            }
            ReleasePool();
        }
    }
    SoundManagerObject = nullptr;
}

// Takes the lowest free slot: with 0 and 1 in use and 2 free, it marks and returns 2. The caller
// holds the manager lock, and FreeSound clears the mark again.
int SoundManager::AcquirePoolSlot() {
    for (int i = 0; i < SoundPoolSize; ++i) {
        if (SoundBufferPool[i].buffer && !SoundBufferPool[i].inUse) {
            SoundBufferPool[i].inUse = true;
            return i;
        }
    }
    return -1;
}

void SoundManager::ReleasePool() {
    for (BufferPoolSlot& slot : SoundBufferPool) {
        delete slot.buffer;
        slot = BufferPoolSlot{};
    }
}

void SoundManager::UpdateListener(Vec3 position, Vec3 front) {
    if (!SoundDeviceObject || !Listener3D || !Sound3DEnabled || !ConsoleSwitches::IsOn(DebugPaneState::Sound)) return;
    Listener3D->SetPosition(position, true);
    Listener3D->SetOrientation(front, Vec3{0.0f, 0.0f, 1.0f}, true);
    ConsoleHooks::SetVec3("3dlistener", position);
}

void SoundManager::CommitListener() {
    if (SoundDeviceObject && Listener3D) Listener3D->CommitDeferredSettings();
}

// Steps each playing item that has a controller. A finished auto-free item is stopped here but
// only queued for release, because FreeSound erases from SoundItems and would invalidate this
// loop. Stopping clears the playing flag, so the item is not queued twice.
void SoundManager::UpdateSounds(float dt) {
    for (SoundItem* item : SoundItems) {
        if (!item->playing || !item->controller) continue;
        SoundController& controller = *item->controller;
        controller.Update(*item, dt);
        if (controller.IsFinished() && controller.IsAutoFree()) {
            StopSound(controller.id);
            FinishedSoundQueue.push_back(item);
        }
    }
    ConsoleHooks::SetInt("soundcount", static_cast<int>(SoundItems.size()));
}

// Belongs in the same locked pass as UpdateSounds: the queue holds bare pointers, and an item
// freed in between would leave one dangling.
void SoundManager::FreeFinishedSounds() {
    for (SoundItem* item : FinishedSoundQueue) FreeSound(item->id);
    FinishedSoundQueue.clear();
}

void SoundManager::PlaySynth(SynthVoice* generator, Vec3 position) { QueueSynthVoice(generator, position); }

void SoundManager::StartSynthVoice(SynthVoice* generator, Vec3 position) { StartActiveSynthVoice(generator, position); }

void SoundManager::UpdateSynthVoices() { UpdateActiveSynthVoices(); }
