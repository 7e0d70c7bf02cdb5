// The sound subsystem's Ogg decoder over a file: open through the game's own callbacks, read the
// stream's figures, decode blocks of PCM (at most 256 KB per input, to keep each run short), then
// seek back into the stream and decode once more, as a looping sound does. Then the game's own loads
// of a music and an effect sound (their lengths summed from the pages), played into the host's
// device.
#include "core/ScopedLock.h"
#include "fuzz/EndedThreads.h"
#include "fuzz/FuzzFiles.h"
#include "sound/OggDecoder.h"
#include "sound/OggSound.h"
#include "sound/OggSound3D.h"
#include "sound/SoundManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int BlockBytes = 4096;
constexpr int MostBytes = 256 * 1024;

// One pass of the sound thread's, as it makes them: under the manager's lock.
void SoundPass() {
    ScopedLock guard(SoundManager::Instance()->Lock());
    SoundManager::UpdateSounds(0.1f);
    SoundManager::FreeFinishedSounds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = FuzzFiles::Write("sound.ogg", data, size);
    OggDecoder decoder;
    if (!decoder.Open(path)) return 0;
    decoder.Channels();
    decoder.Rate();
    const int64_t frames = decoder.TotalFrames();

    uint8_t block[BlockBytes];
    for (int total = 0; total < MostBytes;) {
        const int got = decoder.Read(block, BlockBytes);
        if (got <= 0) break;
        if (got > BlockBytes) std::abort();
        total += got;
    }
    if (decoder.Seek(frames / 2)) decoder.Read(block, BlockBytes);
    decoder.Clear();

    // A manager of each input's own, whose threads are done with the file before the next input.
    const ThreadsEndedOnReturn threadsEnded;
    if (!SoundManager::Init(nullptr)) std::abort();
    {
        OggSound music;
        if (music.Load(path)) {
            music.Play(false, false, 0);
            SoundPass();
            music.Stop();
        }
        OggSound3D effect;
        if (effect.Load(path)) {
            effect.Play({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false);
            SoundPass();
        }
    }
    SoundManager::Shutdown();
    return 0;
}
