#include "sound/OggSound3D.h"

#include "sound/OggControllers.h"
#include "sound/SoundManager.h"

#include <algorithm>

bool OggSound3D::Load(const std::string& soundPath) {
    if (!SoundManager::HasDevice()) return false;
    OggDecoder decoder;
    if (!decoder.Open(soundPath)) return false;
    format = MakePcmFormat(1, decoder.Rate());
    length = static_cast<int>(decoder.TotalFrames() * 2);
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
    if (SoundManager::Play3D(instance, *this, position, velocity, loop) == 0) {
        instance->CloseStream();
        delete instance;
        return nullptr;
    }
    if (loop) instances.push_back(instance);
    return instance;
}

void OggSound3D::StopInstance(OggEffectController* instance) {
    const auto found = std::find(instances.begin(), instances.end(), instance);
    if (found == instances.end()) return;
    SoundManager::FadeOutInstance(instance->id);
    instances.erase(found);
}

void OggSound3D::SetInstancePosition(OggEffectController* instance, Vec3 position) {
    const auto found = std::find(instances.begin(), instances.end(), instance);
    if (found != instances.end()) SoundManager::SetSoundPosition(instance->id, position);
}

bool OggSound3D::OpenStream(OggEffectController& controller) const { return controller.decoder.Open(path); }
