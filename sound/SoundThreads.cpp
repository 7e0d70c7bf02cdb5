/*
 * Runs the two loops that keep sound going until a stop is requested. The sound thread works under
 * the manager lock but sleeps outside it, so other threads can start or stop sounds between
 * passes. The starter thread leaves its work to RunSynthStarterPass and takes no lock here.
 */
#include "sound/SoundThreads.h"

#include "core/Clock.h"
#include "core/ConsoleSwitches.h"
#include "core/CpuInfo.h"
#include "core/ScopedLock.h"
#include "core/Thread.h"
#include "sound/SoundManager.h"
#include "sound/SynthScheduler.h"

namespace {

bool HasSeveralProcessors() {
    CpuInfo info{};
    GetCpuInfo(info);
    return info.logicalProcessors > 1;
}

}  // namespace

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
        thread.SleepUnlessStopped(sleep);
        // Measured from the start of the pass, so work counts as well as sleep: 5 ms of work and
        // 20 ms of sleep give 0.025 seconds.
        dt = static_cast<float>(MillisecondTime() - passStart) * 0.001f;
    }
}

void SynthStarterThreadProc(Thread& thread, void*) {
    const uint32_t sleep = HasSeveralProcessors() ? 8 : 12;
    while (!thread.StopRequested()) {
        RunSynthStarterPass();
        thread.SleepUnlessStopped(sleep);
    }
}
