/*
 * Plays positional effects from one file, several at once if needed. Load checks the file with a
 * temporary decoder, and Play gives a new controller with its own decoder to the manager. Later
 * calls on an instance go through the list of looping ones, which decides whether its pointer may
 * still be used.
 */
#include "sound/OggSound3D.h"

#include "core/DataFault.h"
#include "sound/OggControllers.h"
#include "sound/SoundManager.h"

#include <algorithm>

namespace {

constexpr int PoolRate = 44100;  // the rate of the pooled 3D buffers

}  // namespace

bool OggSound3D::Load(const std::string& soundPath) {
    if (!SoundManager::HasDevice()) return false;
    OggDecoder decoder;
    if (!decoder.Open(soundPath)) {
        ReportDataFault(soundPath, 0, kNoOggVorbis);
        return false;
    }
    // The pooled buffers play mono 44100 Hz.
    const int bytes = decoder.TotalBytes();
    if (bytes < 0) {
        ReportDataFault(soundPath, 0, kUncountedLength);
        return false;
    }
    if (decoder.Channels() != 1 || decoder.Rate() != PoolRate) {
        ReportDataFault(soundPath, 0, "the effect is not mono at 44100 Hz; the sound stays silent");
        return false;
    }
    format = MakePcmFormat(1, PoolRate);
    length = bytes;
    path = soundPath;
    loaded = true;
    return true;
}

OggEffectController* OggSound3D::Play(Vec3 position, Vec3 velocity, bool loop) {
    if (!loaded) return nullptr;
    OggEffectController* instance = new OggEffectController();
    OpenStream(*instance);
    // Set before the player hands the controller to the sound thread.
    instance->SetAutoFree(!loop);
    // On 0 no item owns the controller, so it is closed and deleted here and the caller gets null.
    if (SoundManager::Play3D(instance, *this, position, velocity, loop) == 0) {
        instance->CloseStream();
        delete instance;
        return nullptr;
    }
    // A one-shot instance is freed with its item, so keeping its pointer here would leave it
    // dangling.
    if (loop) instances.push_back(instance);
    return instance;
}

void OggSound3D::StopInstance(OggEffectController* instance) {
    // The search compares pointer values only, so a null, unknown or already stopped instance is
    // turned away before it is dereferenced.
    const auto found = std::find(instances.begin(), instances.end(), instance);
    if (found == instances.end()) return;
    SoundManager::FadeOutInstance(instance->id);
    // The fade ends with the item freeing the controller, so the pointer must leave the list now.
    instances.erase(found);
}

void OggSound3D::SetInstancePosition(OggEffectController* instance, Vec3 position) {
    const auto found = std::find(instances.begin(), instances.end(), instance);
    if (found != instances.end()) SoundManager::SetSoundPosition(instance->id, position);
}

bool OggSound3D::OpenStream(OggEffectController& controller) const { return controller.decoder.Open(path); }
