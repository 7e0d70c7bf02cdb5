/*
 * Plays a file as a streamed 2D sound. Load opens a temporary decoder just to check the file and
 * take its format and length; Play builds a controller whose own decoder opens the path again,
 * then gives it to the manager. The sound keeps the controller's pointer and id only to fade it
 * out later.
 */
#include "sound/OggSound.h"

#include "core/DataFault.h"
#include "sound/OggControllers.h"
#include "sound/StreamRing.h"

bool OggSound::Load(const std::string& soundPath) {
    if (!SoundManager::HasDevice()) return false;
    OggDecoder decoder;
    if (!decoder.Open(soundPath)) {
        ReportDataFault(soundPath, 0, kNoOggVorbis);
        return false;
    }
    const int channels = decoder.Channels();
    const int bytes = decoder.TotalBytes();
    if (bytes < 0) {
        ReportDataFault(soundPath, 0, kUncountedLength);
        return false;
    }
    format = MakePcmFormat(channels, decoder.Rate());
    desc = SoundBufferDesc{};
    desc.size = SoundBufferDescSize;
    desc.flags =
        SoundCaps::CtrlFrequency | SoundCaps::CtrlVolume | SoundCaps::GlobalFocus | SoundCaps::GetCurrentPosition2;
    desc.bytes = StreamRingBytes;
    desc.algorithm = Sound3DAlgorithm::Default;
    length = bytes;
    path = soundPath;
    loaded = true;
    return true;
}

void OggSound::Play(bool loop, bool, int volume) {
    if (!loaded) return;
    Stop();
    OggMusicController* instance = new OggMusicController();
    OpenStream(*instance);
    // Set before the player hands the controller to the sound thread.
    instance->SetAutoFree(!loop);
    const SoundId id = SoundManager::Play2D(instance, *this, loop, 0, volume);
    handedOver = true;
    // An id of 0 means no item took the controller, so it must be closed and deleted here.
    if (id == 0) {
        instance->CloseStream();
        delete instance;
        return;
    }
    controller = instance;
    currentId = id;
}

void OggSound::Stop(float) {
    if (!controller) return;
    // The manager gets the id, not the pointer, since a one-shot instance may already have been
    // freed with its item.
    SoundManager::FadeOutSound(currentId);
    controller = nullptr;
    currentId = 0;
}

bool OggSound::OpenStream(OggMusicController& instance) const { return instance.decoder.Open(path); }
