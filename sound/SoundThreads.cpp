#include "sound/SoundThreads.h"

#include "core/Clock.h"
#include "core/ConsoleHooks.h"
#include "core/ConsoleSwitches.h"
#include "core/CpuInfo.h"
#include "core/ScopedLock.h"
#include "core/Thread.h"
#include "sound/SoundController.h"
#include "sound/SoundGlobals.h"
#include "sound/SoundManager.h"
#include "sound/SynthScheduler.h"

#include <vector>

namespace {

// Items found finished in the current pass; guarded by the manager lock.
std::vector<SoundItem*> FinishedSoundQueue;

bool HasSeveralProcessors() {
    CpuInfo info{};
    GetCpuInfo(info);
    return info.logicalProcessors > 1;
}

}  // namespace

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

void SoundManager::FreeFinishedSounds() {
    for (SoundItem* item : FinishedSoundQueue) FreeSound(item->id);
    FinishedSoundQueue.clear();
}

void SoundThreadProc(Thread& thread, void* data) {
    SoundManager& manager = *static_cast<SoundManager*>(data);
    const uint32_t sleep = HasSeveralProcessors() ? 20 : 40;
    // The millisecond timer is monotonic on both builds; the first pass sees no time pass.
    float dt = 0.0f;
    while (!thread.StopRequested()) {
        const uint32_t passStart = MillisecondTime();
        {
            ScopedLock guard(manager.Lock());
            if (ConsoleSwitches::IsOn(DebugPaneState::Sound)) {
                SoundManager::UpdateSounds(dt);
                SoundManager::FreeFinishedSounds();
                SoundManager::UpdateSynthVoices();
            }
        }
        SleepMilliseconds(sleep);
        dt = static_cast<float>(MillisecondTime() - passStart) * 0.001f;
    }
}

void SynthStarterThreadProc(Thread& thread, void*) {
    const uint32_t sleep = HasSeveralProcessors() ? 8 : 12;
    while (!thread.StopRequested()) {
        RunSynthStarterPass();
        SleepMilliseconds(sleep);
    }
}
